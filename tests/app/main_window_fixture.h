// A main window started in a temporary program folder, answered by scripted prompts, and the
// rules and files the window tests build it from.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/document/rule_document.h"
#include "app/event_list/event_list_model.h"
#include "app/event_list/event_list_view.h"
#include "app/main_window/main_window.h"
#include "app/main_window/program_paths.h"
#include "app/rule_dialog/rule_dialog.h"
#include "common/cp932.h"
#include "controls/qt_text.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "scripted_prompts.h"
#include "support/rule_builder.h"
#include "textfiles/init_param.h"

namespace hol::test {

// A yearly rule of a kind on a month and day (UTF-8 texts).
inline THolidayData Rule(TRuleKind kind, const std::string& name, int month, int day, uint32_t start = 0,
                         const std::string& comment = "") {
  return RuleOf(kind, name).From(start).Set(rfMonthMask, MonthBit(month)).Days(DayBit(day)).Comment(comment);
}

// Writes rules as a definition file (in the order given).
inline void WriteDefinition(const QString& path, const std::vector<THolidayData>& rules) {
  THolidays file;
  for (const THolidayData& rule : rules) file.AddOrReplace(rule);
  file.SaveToFile(CorePath(path));
}

// Writes bytes (code page 932 from UTF-8 text) to a file.
inline void WriteText(const QString& path, const std::string& utf8) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const std::string bytes = Sjis(utf8);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Makes path a file that exists but fails when read (whoever reads it, root too): a link to
// Writes bytes as they are.
inline void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// /proc/self/mem, whose first page is never mapped.
inline void MakeUnreadable(const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path)); }

// The whole content of a file.
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A rule dialog answer: the dialog is given rule (as if the user had typed it) and OK is pressed.
inline std::function<bool(QDialog&)> DialogGiving(const THolidayData& rule) {
  return [rule](QDialog& dialog) {
    auto& form = dynamic_cast<TRuleDialog&>(dialog);
    form.SetRule(rule);
    form.setResult(QDialog::Rejected);
    form.accept();
    return form.result() == QDialog::Accepted;
  };
}

// A rule dialog answer that changes the rule the dialog was opened with.
inline std::function<bool(QDialog&)> DialogChanging(const THolidayData& from,
                                                    const std::function<void(THolidayData&)>& edit) {
  THolidayData rule = from;
  edit(rule);
  return DialogGiving(rule);
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  void TearDown() override {
    // Anything still queued was expected to be asked.
    EXPECT_TRUE(prompts_.Confirms.empty());
    EXPECT_TRUE(prompts_.SaveChoices.empty());
    EXPECT_TRUE(prompts_.OverwriteChoices.empty());
    EXPECT_TRUE(prompts_.OpenFiles.empty());
    EXPECT_TRUE(prompts_.SaveFiles.empty());
    EXPECT_TRUE(prompts_.Inputs.empty());
    EXPECT_TRUE(prompts_.Dialogs.empty());
    EXPECT_TRUE(prompts_.Printers.empty());
    EXPECT_TRUE(prompts_.ImportMappings.empty());
    EXPECT_TRUE(prompts_.Progress.empty());
    window_.reset();
  }

  // A path in the program folder.
  QString InFolder(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  // The program's paths: the program file "holiday-editor" in the folder, settings beside it.
  TProgramPaths Paths() const {
    return ProgramPathsFor(InFolder(QStringLiteral("holiday-editor")), InFolder(QStringLiteral("config")));
  }

  // Creates the window (running its start-up) and shows it.
  TMainWindow& Start() {
    window_ = std::make_unique<TMainWindow>(settings_, Paths(), prompts_);
    window_->show();
    return *window_;
  }
  // Shows the window and gives it the focus, so that its keys reach it.
  void Activate() {
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    List()->setFocus();
  }

  TMainWindow& Window() { return *window_; }
  const TMainActions& Actions() { return window_->Actions(); }
  const THolidays& Rules() { return window_->Document().Rules(); }
  TEventListView* List() { return window_->ListView(); }

  // The names of the rules, in list order (UTF-8).
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < Rules().Count(); ++i) names.push_back(Cp932ToUtf8(Rules().Items(i)->Name));
    return names;
  }
  // The row of the rule with a name, or -1.
  int RowOf(const std::string& name) {
    for (int i = 0; i < Rules().Count(); ++i) {
      if (Rules().Items(i)->Name == Sjis(name)) return i;
    }
    return -1;
  }
  // Selects rows as the user does with Ctrl+click (the first also becomes the current row).
  void Select(std::initializer_list<int> rows) {
    List()->clearSelection();
    bool first = true;
    for (int row : rows) {
      const QModelIndex index = List()->model()->index(row, 0);
      List()->selectionModel()->setCurrentIndex(
          index,
          (first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) | QItemSelectionModel::Rows);
      first = false;
    }
  }
  // The selected rows of the list.
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (const QModelIndex& index : List()->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // A file choice of the open or save dialog.
  static TFileChoice Chosen(const QString& path, int filter = 0) { return TFileChoice{path, filter}; }

  QTemporaryDir dir_;
  TScriptedPrompts prompts_;
  TInitParam settings_;
  std::unique_ptr<TMainWindow> window_;
};

}  // namespace hol::test
