// The recovery files: what an editor writes comes back at the next start, only files of editors
// that no longer run are offered, newest first, a file that is not whole is offered as damaged,
// a folder that cannot be written gives way to the next, and the keeper writes while the user
// works and says when the work is not kept.
#include "app/recovery/recovery_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/document/rule_document.h"
#include "app/main_window/program_paths.h"
#include "app/recovery/recovery_keeper.h"
#include "app/recovery/recovery_offer.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "main_window_fixture.h"
#include "rules/holidays.h"
#include "scripted_prompts.h"
#include "support/posix_files.h"
#include "support/temp_folder.h"

namespace hol::test {
namespace {

// Two rules as a definition file holds them.
std::string TwoRules() {
  return Sjis("$4000040,$800,$40000000,0,194807,999900,0,元日,1月1日\r\n") +
         Sjis("$5000000,$800,$400000,0,200001,999900,0,結婚記念日,「記念」\r\n");
}

// Rules as the collection of a document holds them.
std::unique_ptr<THolidays> RulesOf(const std::string& text) {
  auto rules = std::make_unique<THolidays>();
  rules->MergeFromText(text);
  return rules;
}

// Sets a header field of the recovery file holding document in folder.
void SetHeaderField(const QString& folder, const QString& document, const QString& key, const QJsonValue& value) {
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files)) {
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QJsonObject header = QJsonDocument::fromJson(file.readAll()).object();
    if (header.value(QStringLiteral("document")).toString() != document) continue;
    header[key] = value;
    file.resize(0);
    file.write(QJsonDocument(header).toJson());
    return;
  }
  ADD_FAILURE() << "no recovery file for " << document.toStdString();
}

// Leaves a recovery file of an editor that is gone, holding text for the given document.
void LeaveRecovery(const QString& folder, const QString& document, const std::string& text = TwoRules()) {
  TRecoveryFile file({folder});
  ASSERT_TRUE(file.Usable());
  file.Write(RulesOf(text)->Snapshot(), document);
  file.Flush();
  ASSERT_EQ(file.LastError(), QString());
}

// The temporary folder (TMPDIR) set to a folder while the object lives.
class TTemporaryFolderSet {
 public:
  explicit TTemporaryFolderSet(const QString& folder)
      : had_(qEnvironmentVariableIsSet("TMPDIR")), old_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(folder));
  }
  ~TTemporaryFolderSet() {
    if (had_) {
      qputenv("TMPDIR", old_);
    } else {
      qunsetenv("TMPDIR");
    }
  }

 private:
  bool had_;
  QByteArray old_;
};

class RecoveryFileTest : public ::testing::Test {
 protected:
  QString Folder() const { return QString::fromStdString(temp_.File("recovery")); }
  QString InTemp(const char* name) const { return QString::fromStdString(temp_.File(name)); }
  // A path that no one can make a folder at, root neither: its parent is a regular file.
  QString Blocked() const {
    QFile plain(InTemp("file"));
    EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
    return InTemp("file") + QStringLiteral("/recovery");
  }

  // The definition text of the rules an entry gives back.
  static std::string Recovered(const TRecoveryEntry& entry) {
    THolidays rules;
    ReadRecovery(entry, rules);
    return rules.Snapshot().DefinitionText();
  }

  hol::testing::TTempFolder temp_{"holiday-recovery"};
};

TEST_F(RecoveryFileTest, WrittenRulesComeBackOnceTheirEditorIsGone) {
  const std::unique_ptr<THolidays> rules = RulesOf(TwoRules());
  const QString document = QStringLiteral("/home/user/予定.def");
  {
    TRecoveryFile file({Folder()});
    ASSERT_TRUE(file.Usable());
    EXPECT_EQ(file.Folder(), Folder());
    file.Write(rules->Snapshot(), document);
    file.Flush();
    EXPECT_FALSE(file.Writing());
    EXPECT_EQ(file.LastError(), QString());
    EXPECT_TRUE(QFile::exists(file.RulesFile()));
    // While the editor runs, its file is nobody else's to recover.
    EXPECT_TRUE(AbandonedRecoveries({Folder()}).empty());
  }
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries({Folder()});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0].HeaderRead);
  EXPECT_TRUE(entries[0].Intact);
  EXPECT_EQ(entries[0].DocumentPath, document);
  EXPECT_EQ(entries[0].ProcessId, QCoreApplication::applicationPid());
  EXPECT_TRUE(entries[0].Written.isValid());
  EXPECT_EQ(Recovered(entries[0]), TwoRules());
  // While one start holds an entry, another start does not offer it again.
  EXPECT_TRUE(AbandonedRecoveries({Folder()}).empty());
  DiscardRecovery(entries[0]);
  EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(AbandonedRecoveries({Folder()}).empty());
}

TEST_F(RecoveryFileTest, TwoEditorsKeepTheirOwnFiles) {
  auto first = std::make_unique<TRecoveryFile>(QStringList{Folder()});
  TRecoveryFile second({Folder()});
  ASSERT_NE(first->Id(), second.Id());
  first->Write(RulesOf(TwoRules())->Snapshot(), QStringLiteral("/a.def"));
  second.Write(THolidays().Snapshot(), QStringLiteral("/b.def"));
  first->Flush();
  second.Flush();
  EXPECT_TRUE(AbandonedRecoveries({Folder()}).empty());
  first.reset();  // the first editor ends without cleaning up
  std::vector<TRecoveryEntry> entries = AbandonedRecoveries({Folder()});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].DocumentPath, QStringLiteral("/a.def"));
  EXPECT_EQ(Recovered(entries[0]), TwoRules());
}

TEST_F(RecoveryFileTest, RemoveLeavesNothingToRecover) {
  {
    TRecoveryFile file({Folder()});
    file.Write(RulesOf(TwoRules())->Snapshot(), QString());
    file.Remove();
    EXPECT_FALSE(QFile::exists(file.RulesFile()));
    EXPECT_FALSE(QFile::exists(file.HeaderFile()));
  }
  EXPECT_TRUE(AbandonedRecoveries({Folder()}).empty());
}

// The text is composed on the writing thread from the rules as they were at the write, whatever
// the document does meanwhile.
TEST_F(RecoveryFileTest, WritesTheRulesAsTheyWereWhenTheWriteStarted) {
  THolidays rules;
  for (int i = 0; i < 400; ++i) rules.AddOrReplace(RuleOf(rkFunction, "予定 " + std::to_string(i)));
  const std::string before = rules.Snapshot().DefinitionText();
  TRecoveryFile file({Folder()});
  file.Write(rules.Snapshot(), QString());
  for (int i = 0; i < rules.Count(); ++i) rules.ReplaceItem(i, RuleOf(rkFunction, "変更"));
  rules.Clear();
  file.Flush();
  EXPECT_EQ(ReadBytes(file.RulesFile()).toStdString(), before);
}

// A rules file that is not whole is offered as damaged, with the rules that can still be read,
// and 復元 gives exactly those; a whole file is offered as it always was.
TEST_F(RecoveryFileTest, AFileThatIsNotWholeIsOfferedAsDamaged) {
  std::string many;
  for (int i = 0; i < 40; ++i)
    many += Sjis("$5000000,$800,$400000,0,200001,999900,0,記念日" + std::to_string(i) + ",\r\n");
  struct TCase {
    const char* name;
    std::function<void(const QString& rules_file, const QString& header_file)> damage;
    int readable;  // -1: whole
  };
  const auto rewrite = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  const TCase cases[] = {
      {"whole", [](const QString&, const QString&) {}, -1},
      {"cut short",
       [&](const QString& rules, const QString&) {
         const QByteArray bytes = ReadBytes(rules);
         qsizetype end = 0;
         for (int line = 0; line < 10; ++line) end = bytes.indexOf("\r\n", end) + 2;
         rewrite(rules, bytes.left(end + 20));  // ten lines and part of the next
       },
       10},
      {"random bytes",
       [&](const QString& rules, const QString&) { rewrite(rules, QByteArray(ReadBytes(rules).size(), '\x9f')); }, 0},
      {"one byte changed",
       [&](const QString& rules, const QString&) {
         QByteArray bytes = ReadBytes(rules);
         bytes[5] = '1';
         rewrite(rules, bytes);
       },
       40},
      {"no header", [](const QString&, const QString& header) { QFile::remove(header); }, 40},
      {"header of an older write",
       [&](const QString& rules, const QString&) {
         rewrite(rules, ReadBytes(rules) + "$5000000,$800,$400000,0,200001,999900,0,x,\r\n");
       },
       41},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = Folder() + QLatin1Char('-') + QString::number(&c - cases);
    LeaveRecovery(folder, QStringLiteral("/home/user/記念日.def"), many);
    const QString id = QDir(folder).entryList({QStringLiteral("*.def")}, QDir::Files).value(0).chopped(4);
    c.damage(QDir(folder).filePath(id + ".def"), QDir(folder).filePath(id + ".json"));
    TScriptedPrompts prompts;
    prompts.RecoveryChoices = {TRecoveryChoice::Restore};
    std::optional<TRecoveredDocument> recovered = OfferRecovery(nullptr, prompts, {folder});
    ASSERT_EQ(prompts.Count("recovery"), 1);
    ASSERT_TRUE(recovered.has_value());
    if (c.readable < 0) {
      EXPECT_EQ(prompts.Last("recovery").Text, RecoveryQuestion());
      EXPECT_EQ(recovered->Rules->Count(), 40);
    } else {
      EXPECT_EQ(prompts.Last("recovery").Text, DamagedRecoveryQuestion(c.readable));
      EXPECT_EQ(recovered->Rules->Count(), c.readable);
    }
  }
}

TEST_F(RecoveryFileTest, DamagedHeaderAndGarbageAreReportedNeverACrash) {
  QString rules_file;
  QString header_file;
  {
    TRecoveryFile file({Folder()});
    file.Write(RulesOf(TwoRules())->Snapshot(), QStringLiteral("/gone/missing.def"));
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

  std::vector<TRecoveryEntry> entries = AbandonedRecoveries({Folder()});
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].HeaderRead);
  EXPECT_FALSE(entries[0].Intact);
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

// A folder that cannot be made (its parent is a regular file, which stops root too) gives way to
// the next; the temporary folder is taken only inside a folder of the user's own that nobody
// else may enter; with none left the file writes nothing.
TEST_F(RecoveryFileTest, AFolderThatCannotBeWrittenGivesWayToTheNext) {
  TRecoveryFile fallback({Blocked(), Folder()});
  ASSERT_TRUE(fallback.Usable());
  EXPECT_EQ(fallback.Folder(), Folder());
  fallback.Write(RulesOf(TwoRules())->Snapshot(), QString());
  fallback.Flush();
  EXPECT_TRUE(QFile::exists(fallback.RulesFile()));

  TRecoveryFile none({Blocked(), QString()});
  EXPECT_FALSE(none.Usable());
  EXPECT_EQ(none.Folder(), QString());
  none.Write(RulesOf(TwoRules())->Snapshot(), QString());
  none.Remove();
  EXPECT_TRUE(AbandonedRecoveries({Blocked(), QString()}).empty());

  const TTemporaryFolderSet temp_folder(InTemp("tmp"));
  ASSERT_TRUE(QDir().mkpath(InTemp("tmp")));
  const QString temporary = TemporaryRecoveryFolder();
  const QString own = QFileInfo(temporary).absolutePath();
  EXPECT_TRUE(temporary.startsWith(InTemp("tmp") + QLatin1Char('/')));
  {
    TRecoveryFile made({temporary});
    EXPECT_TRUE(made.Usable());
    EXPECT_EQ(hol::testing::ModeOf(own.toStdString()), 0700);
  }
  ASSERT_TRUE(hol::testing::SetMode(own.toStdString(), 0777));  // anyone may enter and write
  EXPECT_FALSE(TRecoveryFile({temporary}).Usable());
  ASSERT_TRUE(QDir(own).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(InTemp("elsewhere")));
  ASSERT_TRUE(hol::testing::MakeSymlink(InTemp("elsewhere").toStdString(), own.toStdString()));
  EXPECT_FALSE(TRecoveryFile({temporary}).Usable());
}

TEST_F(RecoveryFileTest, KeeperWritesAfterTheDelayNotAtEachChange) {
  TRecoveryFile file({Folder()});
  const std::unique_ptr<THolidays> rules = RulesOf(TwoRules());
  int writes = 0;
  TRecoveryKeeper keeper(
      file, [&] { return ++writes, rules->Snapshot(); }, [] { return QStringLiteral("/k.def"); }, nullptr, 50);
  keeper.Changed();
  keeper.Changed();
  EXPECT_TRUE(keeper.Pending());
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !keeper.Pending(); }, 5000));
  file.Flush();
  EXPECT_EQ(writes, 1);  // one write for the burst of changes
  EXPECT_TRUE(QFile::exists(file.RulesFile()));

  keeper.Cleaned();  // saved: nothing left to recover
  EXPECT_FALSE(QFile::exists(file.RulesFile()));

  keeper.Changed();
  keeper.WriteNow();  // termination: written at once, on disk when it returns
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(keeper.Pending());
  EXPECT_TRUE(QFile::exists(file.RulesFile()));
  keeper.WriteNow();  // nothing due: nothing written
  EXPECT_EQ(writes, 2);
}

// A user who works faster than the delay still has the work written: a write already due is not
// put off by the next change.
TEST_F(RecoveryFileTest, KeeperWritesWhileTheUserKeepsWorking) {
  TRecoveryFile file({Folder()});
  const std::unique_ptr<THolidays> rules = RulesOf(TwoRules());
  int writes = 0;
  TRecoveryKeeper keeper(
      file, [&] { return ++writes, rules->Snapshot(); }, [] { return QString(); }, nullptr, 150);
  QElapsedTimer working;
  working.start();
  while (working.elapsed() < 600) {  // a change every 20 ms
    keeper.Changed();
    QTest::qWait(20);
  }
  EXPECT_GE(writes, 2);
  file.Flush();
  EXPECT_TRUE(QFile::exists(file.RulesFile()));
}

// Work that cannot be kept is said once: no folder to write, or a write that failed.
TEST_F(RecoveryFileTest, KeeperSaysOnceThatTheWorkIsNotKept) {
  const std::unique_ptr<THolidays> rules = RulesOf(TwoRules());
  TRecoveryFile none({Blocked()});
  TRecoveryKeeper idle(
      none, [&] { return rules->Snapshot(); }, [] { return QString(); }, nullptr, 10);
  QSignalSpy said(&idle, &TRecoveryKeeper::unprotected);
  idle.Changed();
  idle.Changed();
  ASSERT_EQ(said.count(), 1);
  EXPECT_TRUE(said.at(0).at(0).toString().contains(QDir::toNativeSeparators(Blocked())));
  EXPECT_FALSE(idle.Pending());

  TRecoveryFile file({Folder()});
  ASSERT_TRUE(QDir().mkpath(file.RulesFile()));  // a folder where the file goes: every write fails
  TRecoveryKeeper failing(
      file, [&] { return rules->Snapshot(); }, [] { return QString(); }, nullptr, 10);
  QSignalSpy failed(&failing, &TRecoveryKeeper::unprotected);
  failing.Changed();
  failing.WriteNow();
  failing.Changed();
  failing.WriteNow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, 5000));
  QTest::qWait(20);
  EXPECT_EQ(failed.count(), 1);
  EXPECT_NE(file.LastError(), QString());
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
    std::optional<TRecoveredDocument> recovered = OfferRecovery(nullptr, prompts, {folder});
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
    EXPECT_EQ(AbandonedRecoveries({folder}).size(), kept ? 1u : 0u);  // later: asked again next time
  }
}

// Work left in several folders and at several times: the newest is offered first, whichever
// folder holds it.
TEST_F(RecoveryFileTest, TheNewestWorkIsOfferedFirst) {
  const QString other = Folder() + QStringLiteral("-other");
  LeaveRecovery(Folder(), QStringLiteral("/middle.def"));
  LeaveRecovery(other, QStringLiteral("/newest.def"));
  LeaveRecovery(Folder(), QStringLiteral("/oldest.def"));
  SetHeaderField(Folder(), QStringLiteral("/oldest.def"), QStringLiteral("written"), "2024-01-01T09:00:00.000");
  SetHeaderField(Folder(), QStringLiteral("/middle.def"), QStringLiteral("written"), "2024-01-01T09:00:00.500");
  SetHeaderField(other, QStringLiteral("/newest.def"), QStringLiteral("written"), "2024-01-02T08:00:00.000");
  TScriptedPrompts prompts;
  prompts.RecoveryChoices = {TRecoveryChoice::Later, TRecoveryChoice::Later, TRecoveryChoice::Later};
  EXPECT_FALSE(OfferRecovery(nullptr, prompts, {Folder(), other}).has_value());
  ASSERT_EQ(prompts.Asked.size(), 3u);
  EXPECT_TRUE(prompts.Asked[0].Detail.contains(QStringLiteral("newest.def"))) << prompts.Asked[0].Detail.toStdString();
  EXPECT_TRUE(prompts.Asked[1].Detail.contains(QStringLiteral("middle.def"))) << prompts.Asked[1].Detail.toStdString();
  EXPECT_TRUE(prompts.Asked[2].Detail.contains(QStringLiteral("oldest.def"))) << prompts.Asked[2].Detail.toStdString();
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
  EXPECT_FALSE(OfferRecovery(nullptr, prompts, {Folder()}).has_value());
  ASSERT_EQ(prompts.Count("error"), 1);
  EXPECT_TRUE(prompts.Last("error").Text.startsWith(QStringLiteral("復元できません。")));
  EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), 1);
}

// The window says it, once, in a message and lastingly in the status line, when the first change
// cannot be kept.
class RecoveryWindowTest : public MainWindowTest {};

TEST_F(RecoveryWindowTest, UnprotectedWorkIsSaidOnceInTheStatusLineAndAMessage) {
  Start();
  QFile plain(InFolder("file"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  TRecoveryFile none({InFolder("file/recovery")});
  TRuleDocument& document = Window().Document();
  TRecoveryKeeper keeper(
      none, [&] { return document.Rules().Snapshot(); }, [&] { return document.Path(); });
  keeper.Follow(document);
  QObject::connect(&keeper, &TRecoveryKeeper::unprotected, &Window(), &TMainWindow::ShowUnprotected,
                   Qt::QueuedConnection);
  EXPECT_EQ(Window().StatusNotice(), QString());
  ASSERT_TRUE(document.AddRule(Rule(rkFunction, "会議", 4, 1)).has_value());
  ASSERT_TRUE(document.AddRule(Rule(rkFunction, "会議2", 4, 2)).has_value());
  QTest::qWait(10);
  ASSERT_EQ(prompts_.Count("error"), 1);
  EXPECT_TRUE(prompts_.Last("error").Text.startsWith(QStringLiteral("未保存の変更は保護されていません。")));
  EXPECT_TRUE(prompts_.Last("error").Text.contains(QDir::toNativeSeparators(InFolder("file/recovery"))));
  EXPECT_EQ(Window().StatusNotice(), QStringLiteral("未保存の変更は保護されていません"));
  const auto* notice = Window().findChild<QLabel*>(QStringLiteral("StatusNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  Window().ShowUnprotected(QStringLiteral("again"));
  EXPECT_EQ(prompts_.Count("error"), 1);
}

}  // namespace
}  // namespace hol::test
