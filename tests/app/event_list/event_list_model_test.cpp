// The event list's model over the document keeps Qt's item model contract through every command
// of the document: Qt's model tester checks each signal, and a watcher checks that each change
// begins while the rules are still as the model shows them and ends when they are as it shows
// them now.
#include "app/event_list/event_list_model.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QUndoStack>
#include <memory>
#include <string>
#include <vector>

#include "app/document/rule_document.h"
#include "main_window_fixture.h"
#include "rules/holiday_import.h"

namespace hol::test {
namespace {

// The warnings of Qt's model tester while one lives.
QStringList* tester_failures = nullptr;

void RecordTesterFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (tester_failures != nullptr && type == QtWarningMsg &&
      QLatin1String(context.category) == QLatin1String("qt.modeltest")) {
    tester_failures->append(message);
  }
}

class EventListModelContract : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WriteDefinition(Path("rules.def"), {Rule(rkHoliday, "元日", 1, 1, 194807), Rule(rkDayOff, "夏休み", 8, 13),
                                        Rule(rkGeneral, "b-rule", 3, 3), Rule(rkGeneral, "d-rule", 3, 3),
                                        Rule(rkGeneral, "f-rule", 3, 3), Rule(rkAnniversary, "誕生日", 5, 5, 199005)});
    ASSERT_TRUE(document_.LoadStartFile(Path("rules.def")).Ok());
    document_.FinishStart();
    model_ = std::make_unique<TEventListModel>(document_);
    tester_failures = &failures_;
    previous_handler_ = qInstallMessageHandler(RecordTesterFailure);
    tester_ = std::make_unique<QAbstractItemModelTester>(model_.get(),
                                                         QAbstractItemModelTester::FailureReportingMode::Warning);
    Watch();
  }
  void TearDown() override {
    tester_.reset();
    qInstallMessageHandler(previous_handler_);
    tester_failures = nullptr;
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(QLatin1Char('\n')).toStdString();
  }

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // Every begin comes while the collection holds the rows the model shows, every end once it
  // holds those it shows now.
  void Watch() {
    const auto before = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(document_.Count(), model_->rowCount()) << what << " begun after the rules changed";
      };
    };
    const auto after = [this](const char* what) {
      return [this, what] {
        EXPECT_EQ(document_.Count(), model_->rowCount()) << what;
        ++ends_;
      };
    };
    QAbstractItemModel* m = model_.get();
    QObject::connect(m, &QAbstractItemModel::modelAboutToBeReset, m, before("reset"));
    QObject::connect(m, &QAbstractItemModel::rowsAboutToBeInserted, m, before("insertion"));
    QObject::connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, m, before("removal"));
    QObject::connect(m, &QAbstractItemModel::modelReset, m, after("reset"));
    QObject::connect(m, &QAbstractItemModel::rowsInserted, m, after("insertion"));
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, m, after("removal"));
    QObject::connect(m, &QAbstractItemModel::dataChanged, m, after("change"));
  }

  // The model shows every rule of the document, in its order.
  void ExpectShown(const char* what) {
    ASSERT_EQ(model_->rowCount(), document_.Count()) << what;
    for (int row = 0; row < document_.Count(); ++row) {
      EXPECT_EQ(model_->index(row, lcName).data().toString(), SjisToQString(document_.Rules().Items(row)->Name))
          << what << ", row " << row;
    }
  }
  // Undoes and redoes the last step, the model showing the rules after each.
  void UndoAndRedo(const char* what) {
    document_.UndoStack()->undo();
    ExpectShown(what);
    document_.UndoStack()->redo();
    ExpectShown(what);
  }
  int RowOf(const char* name) const {
    for (int row = 0; row < document_.Count(); ++row) {
      if (document_.Rules().Items(row)->Name == Sjis(name)) return row;
    }
    return -1;
  }
  THolidayData At(int row) const { return *document_.Rules().Items(row); }

  QTemporaryDir dir_;
  TRuleDocument document_;
  std::unique_ptr<TEventListModel> model_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
  QStringList failures_;
  QtMessageHandler previous_handler_ = nullptr;
  int ends_ = 0;  // changes the model told its views of
};

TEST_F(EventListModelContract, OverEveryCommandItsUndoAndRedo) {
  // 追加: a kind of its own, between the kinds there.
  ASSERT_TRUE(document_.AddRule(Rule(rkSpecial, "特別", 9, 9)));
  ExpectShown("add");
  UndoAndRedo("add");

  // 編集 in place, and with a new name that moves the rule past others.
  THolidayData commented = At(RowOf("b-rule"));
  commented.Comment = Sjis("新しい");
  ASSERT_TRUE(document_.EditRule(RowOf("b-rule"), commented));
  ExpectShown("edit in place");
  UndoAndRedo("edit in place");
  THolidayData renamed = At(RowOf("b-rule"));
  renamed.Name = Sjis("z-rule");
  const int from = RowOf("b-rule");
  const std::optional<int> to = document_.EditRule(from, renamed);
  ASSERT_TRUE(to);
  EXPECT_GT(*to, from);
  ExpectShown("edit that moves");
  UndoAndRedo("edit that moves");

  // ■マーク.
  document_.ToggleMark(RowOf("d-rule"));
  ExpectShown("mark");
  UndoAndRedo("mark");

  // 削除 of rows in two runs.
  document_.DeleteRows({0, 2, 3});
  ExpectShown("delete");
  UndoAndRedo("delete");

  // An import: rules added and one replaced.
  const std::string lines = Sjis("1/20,記念,2001\r\n5/5,誕生日,1990,新しいメモ\r\n7/7,七夕の会,1999\r\n");
  document_.ImportPlanned(PlanImport(lines, EventsPreset(rkAnniversary)));
  ExpectShown("import");
  UndoAndRedo("import");

  // 結合, 新規 and 開く: the model is reset.
  WriteDefinition(Path("more.def"), {Rule(rkDayOff, "休み", 8, 14), Rule(rkHoliday, "元日", 1, 1, 194807)});
  ASSERT_TRUE(document_.Merge(Path("more.def")).Ok());
  ExpectShown("merge");
  UndoAndRedo("merge");
  document_.NewDocument();
  ExpectShown("new");
  UndoAndRedo("new");
  ASSERT_TRUE(document_.Open(Path("rules.def")).Ok());
  ExpectShown("open");
  EXPECT_GT(ends_, 20);
}

// Work that changes nothing (an import or a merge of rules there already) is no step: the steps
// that can be redone stay.
TEST_F(EventListModelContract, WorkThatChangesNothingIsNoStep) {
  const std::string lines = Sjis("1/20,記念,2001\r\n");
  document_.ImportPlanned(PlanImport(lines, EventsPreset(rkAnniversary)));
  document_.ToggleMark(RowOf("d-rule"));
  document_.UndoStack()->undo();
  ASSERT_EQ(document_.UndoStack()->count(), 2);
  ASSERT_TRUE(document_.UndoStack()->canRedo());

  const TImportOutcome<TImportResult> again = document_.ImportPlanned(PlanImport(lines, EventsPreset(rkAnniversary)));
  EXPECT_TRUE(again.Ok());
  EXPECT_FALSE(again.Changed);
  EXPECT_EQ(again.Counts.Unchanged, 1);
  WriteDefinition(Path("same.def"), {Rule(rkGeneral, "f-rule", 3, 3)});
  const TDocumentResult merged = document_.Merge(Path("same.def"));
  EXPECT_TRUE(merged.Ok());
  EXPECT_FALSE(merged.Changed);
  EXPECT_EQ(document_.UndoStack()->count(), 2);
  EXPECT_TRUE(document_.UndoStack()->canRedo());
  document_.UndoStack()->redo();
  EXPECT_EQ(Cp932ToUtf8(At(RowOf("■d-rule")).Name), "■d-rule");
  ExpectShown("redo after the work that changed nothing");
}

}  // namespace
}  // namespace hol::test
