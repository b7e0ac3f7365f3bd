// The recovery files: what an editor writes comes back at the next start, only files of editors
// that no longer run are offered, and damaged files are reported, never a crash.
#include "app/recovery_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/program_paths.h"
#include "app/recovery_keeper.h"
#include "app/recovery_offer.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "rules/holidays.h"
#include "scripted_prompts.h"
#include "support/temp_folder.h"

namespace hol::test {
namespace {

// Two rules as a definition file holds them.
std::string TwoRules() {
  return Sjis("$4000040,$800,$40000000,0,194807,999900,0,元日,1月1日\r\n") +
         Sjis("$5000000,$800,$400000,0,200001,999900,0,結婚記念日,「記念」\r\n");
}

class RecoveryFileTest : public ::testing::Test {
 protected:
  QString Folder() const { return QString::fromStdString(temp_.File("recovery")); }

  // The definition text of the rules an entry gives back.
  static std::string Recovered(const TRecoveryEntry& entry) {
    THolidays rules;
    ReadRecovery(entry, rules);
    return DefinitionTextOf(rules);
  }

  hol::testing::TTempFolder temp_{"holiday-recovery"};
};

TEST_F(RecoveryFileTest, WrittenRulesComeBackOnceTheirEditorIsGone) {
  THolidays rules;
  rules.MergeFromText(TwoRules());
  const QString document = QStringLiteral("/home/user/予定.def");
  {
    TRecoveryFile file(Folder());
    ASSERT_TRUE(file.Usable());
    file.Write(rules, document);
    file.Flush();
    EXPECT_EQ(file.LastError(), QString());
    EXPECT_TRUE(QFile::exists(file.RulesFile()));
    // While the editor runs, its file is nobody else's to recover.
    EXPECT_TRUE(AbandonedRecoveries(Folder()).empty());
  }
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries(Folder());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].HeaderRead);
  EXPECT_EQ(entries[0].DocumentPath, document);
  EXPECT_EQ(entries[0].ProcessId, QCoreApplication::applicationPid());
  EXPECT_TRUE(entries[0].Written.isValid());
  EXPECT_EQ(Recovered(entries[0]), DefinitionTextOf(rules));
  // While one start holds an entry, another start does not offer it again.
  EXPECT_TRUE(AbandonedRecoveries(Folder()).empty());
  DiscardRecovery(entries[0]);
  EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(AbandonedRecoveries(Folder()).empty());
}

TEST_F(RecoveryFileTest, TwoEditorsKeepTheirOwnFiles) {
  THolidays one;
  one.MergeFromText(TwoRules());
  THolidays other;
  auto first = std::make_unique<TRecoveryFile>(Folder());
  TRecoveryFile second(Folder());
  ASSERT_NE(first->Id(), second.Id());
  first->Write(one, QStringLiteral("/a.def"));
  second.Write(other, QStringLiteral("/b.def"));
  first->Flush();
  second.Flush();
  EXPECT_TRUE(AbandonedRecoveries(Folder()).empty());
  first.reset();  // the first editor ends without cleaning up
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries(Folder());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].DocumentPath, QStringLiteral("/a.def"));
  EXPECT_EQ(Recovered(entries[0]), DefinitionTextOf(one));
}

TEST_F(RecoveryFileTest, RemoveLeavesNothingToRecover) {
  THolidays rules;
  rules.MergeFromText(TwoRules());
  {
    TRecoveryFile file(Folder());
    file.Write(rules, QString());
    file.Remove();
    EXPECT_FALSE(QFile::exists(file.RulesFile()));
    EXPECT_FALSE(QFile::exists(file.HeaderFile()));
  }
  EXPECT_TRUE(AbandonedRecoveries(Folder()).empty());
}

TEST_F(RecoveryFileTest, DamagedFilesAreReportedAndKept) {
  QString rules_file;
  QString header_file;
  {
    TRecoveryFile file(Folder());
    THolidays rules;
    rules.MergeFromText(TwoRules());
    file.Write(rules, QStringLiteral("/gone/missing.def"));
    file.Flush();
    rules_file = file.RulesFile();
    header_file = file.HeaderFile();
  }
  // A header that is no JSON, and rules with binary garbage between good lines.
  QFile header(header_file);
  ASSERT_TRUE(header.open(QIODevice::WriteOnly | QIODevice::Truncate));
  header.write("{\"document\": \x01\xff");
  header.close();
  QFile rules(rules_file);
  ASSERT_TRUE(rules.open(QIODevice::Append));
  rules.write(QByteArray("\x00\xff\x81,,,\r\n\x1a", 9));
  rules.close();

  std::vector<TRecoveryEntry> entries = AbandonedRecoveries(Folder());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].HeaderRead);
  EXPECT_EQ(entries[0].DocumentPath, QString());
  EXPECT_TRUE(entries[0].Written.isValid());  // the file's own time stands in
  THolidays read;
  ReadRecovery(entries[0], read);
  EXPECT_EQ(read.Count(), 2);

  // Rules that are gone: reading reports it, the header stays for the next start.
  QFile::remove(rules_file);
  EXPECT_THROW(ReadRecovery(entries[0], read), EInOutError);
  EXPECT_TRUE(QFile::exists(header_file));
}

TEST_F(RecoveryFileTest, FolderThatCannotBeMadeDisablesRecoveryQuietly) {
  const QString blocked = QString::fromStdString(temp_.File("file"));
  QFile plain(blocked);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  TRecoveryFile file(blocked + QStringLiteral("/recovery"));
  EXPECT_FALSE(file.Usable());
  THolidays rules;
  file.Write(rules, QString());
  file.Remove();
  EXPECT_TRUE(AbandonedRecoveries(blocked + QStringLiteral("/recovery")).empty());
  EXPECT_TRUE(AbandonedRecoveries(QString()).empty());
}

TEST_F(RecoveryFileTest, KeeperWritesAfterTheDelayNotAtEachChange) {
  TRecoveryFile file(Folder());
  int texts = 0;
  TRecoveryKeeper keeper(
      file, [&texts] { return ++texts, TwoRules(); }, [] { return QStringLiteral("/k.def"); }, nullptr, 50);
  keeper.Changed();
  keeper.Changed();
  EXPECT_TRUE(keeper.Pending());
  EXPECT_EQ(texts, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !keeper.Pending(); }, 5000));
  file.Flush();
  EXPECT_EQ(texts, 1);  // one write for the burst of changes
  EXPECT_TRUE(QFile::exists(file.RulesFile()));

  keeper.Cleaned();  // saved: nothing left to recover
  EXPECT_FALSE(QFile::exists(file.RulesFile()));

  keeper.Changed();
  keeper.WriteNow();  // termination: written at once, on disk when it returns
  EXPECT_EQ(texts, 2);
  EXPECT_FALSE(keeper.Pending());
  EXPECT_TRUE(QFile::exists(file.RulesFile()));
  keeper.WriteNow();  // nothing due: nothing written
  EXPECT_EQ(texts, 2);
}

// Leaves a recovery file of an editor that is gone, for the given document.
void LeaveRecovery(const QString& folder, const QString& document) {
  THolidays rules;
  rules.MergeFromText(TwoRules());
  TRecoveryFile file(folder);
  file.Write(rules, document);
}

TEST_F(RecoveryFileTest, StartUpQuestionAnsweredEachWay) {
  struct TCase {
    const char* name;
    TRecoveryChoice answer;
    bool restored;
    bool files_kept;
  };
  const TCase cases[] = {
      {"restore", TRecoveryChoice::Restore, true, true},  // kept until the new editor's own is written
      {"discard", TRecoveryChoice::Discard, false, false},
      {"later", TRecoveryChoice::Later, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = Folder() + QLatin1Char('-') + QLatin1String(c.name);
    LeaveRecovery(folder, QStringLiteral("/home/user/予定.def"));
    TScriptedPrompts prompts;
    prompts.RecoveryChoices = {c.answer};
    std::optional<TRecoveredDocument> recovered = OfferRecovery(nullptr, prompts, folder);
    ASSERT_EQ(prompts.Count("recovery"), 1);
    EXPECT_EQ(prompts.Last("recovery").Text, RecoveryQuestion());
    EXPECT_TRUE(prompts.Last("recovery").Detail.contains(QStringLiteral("予定.def")));
    ASSERT_EQ(recovered.has_value(), c.restored);
    if (recovered) {
      EXPECT_EQ(recovered->Path, QStringLiteral("/home/user/予定.def"));
      EXPECT_EQ(recovered->Rules->Count(), 2);
      DiscardRecovery(recovered->Entry);
      recovered.reset();
    }
    const bool kept = !QDir(folder).entryList({QStringLiteral("*.def")}, QDir::Files).isEmpty();
    EXPECT_EQ(kept, c.files_kept && !c.restored);
    EXPECT_EQ(AbandonedRecoveries(folder).size(), kept ? 1u : 0u);  // later: asked again next time
  }
}

// Prompts whose user answers 復元 just after the rules file went away (another program removed
// it while the question was open).
class TRulesGoneWhileAsked : public TScriptedPrompts {
 public:
  TRecoveryChoice AskRecovery(QWidget* parent, const QString& text, const QString& detail) override {
    for (const QString& name : QDir(Folder).entryList({QStringLiteral("*.def")}, QDir::Files))
      QFile::remove(QDir(Folder).filePath(name));
    return TScriptedPrompts::AskRecovery(parent, text, detail);
  }
  QString Folder;
};

TEST_F(RecoveryFileTest, RecoveryThatCannotBeReadIsReportedAndKept) {
  LeaveRecovery(Folder(), QString());
  TRulesGoneWhileAsked prompts;
  prompts.Folder = Folder();
  prompts.RecoveryChoices = {TRecoveryChoice::Restore};
  EXPECT_FALSE(OfferRecovery(nullptr, prompts, Folder()).has_value());
  ASSERT_EQ(prompts.Count("error"), 1);
  EXPECT_TRUE(prompts.Last("error").Text.startsWith(QStringLiteral("復元できません。")));
  EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 1);
}

}  // namespace
}  // namespace hol::test
