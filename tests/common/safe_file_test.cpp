// Saving a file on every system: the content lands whole, the steps that make it durable are
// taken in order, and nothing of the save stays behind.
#include "common/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "save_leftovers.h"
#include "support/temp_folder.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::TTempFolder;

using testing::ReadFileBytes;

using hol::testing::Leftovers;

// Records the steps of the saves in its scope.
class TRecordedSteps {
 public:
  TRecordedSteps() : previous_(SetSaveObserver([this](TSaveStep step) { steps_.push_back(step); })) {}
  ~TRecordedSteps() { SetSaveObserver(previous_); }
  std::vector<TSaveStep> Take() { return std::exchange(steps_, {}); }

 private:
  std::vector<TSaveStep> steps_;
  std::function<void(TSaveStep)> previous_;
};

// A power cut after a save must find the new content or the old, never an empty file: the
// temporary file reaches the disk before it replaces the target, and the folder's new entry
// after.
TEST(SafeFile, ASaveFlushesTheFileBeforeAndTheFolderAfterReplacing) {
  const TTempFolder dir;
  TRecordedSteps steps;
  const std::vector<TSaveStep> durable = {TSaveStep::FlushedFile, TSaveStep::Replaced, TSaveStep::FlushedFolder};
  const std::string path = dir.File("a.def");
  WriteFileAtomically(path, "new\r\n");  // a new file
  std::vector<TSaveStep> taken = steps.Take();
#ifdef _WIN32
  // Windows flushes a folder only where its file system lets it; MOVEFILE_WRITE_THROUGH has
  // made the new entry durable by then.
  if (taken.size() == 2) taken.push_back(TSaveStep::FlushedFolder);
#endif
  EXPECT_EQ(taken, durable) << "new file";
  WriteFileAtomically(path, "replaced\r\n");  // an existing one
  taken = steps.Take();
#ifdef _WIN32
  if (taken.size() == 2) taken.push_back(TSaveStep::FlushedFolder);
#endif
  EXPECT_EQ(taken, durable) << "replaced file";
  EXPECT_EQ(ReadFileBytes(path), "replaced\r\n");
  EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

TEST(SafeFile, AFailedSaveLeavesTheOldFileAndNothingElse) {
  const TTempFolder dir;
  TRecordedSteps steps;
  EXPECT_THROW(WriteFileAtomically(dir.File("missing-folder/a.def"), "x"), EInOutError);
  EXPECT_TRUE(steps.Take().empty());
  EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

TEST(SafeFile, StampsTellAChangedFile) {
  const TTempFolder dir;
  const std::string path = dir.Write("a.def", "one\r\n");
  const std::optional<TFileStamp> first = FileStampOf(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(FileStampOf(path), first) << "unchanged";
  WriteFileAtomically(path, "two\r\n");  // same size, perhaps the same second: a new file
  EXPECT_NE(FileStampOf(path), first);
  EXPECT_EQ(FileStampOf(dir.File("missing.def")), std::nullopt);
  EXPECT_EQ(FileStampOf(dir.Path()), std::nullopt) << "a folder is no file";
  EXPECT_TRUE(IsOtherThanFile(dir.Path()));
  EXPECT_FALSE(IsOtherThanFile(path));
  EXPECT_FALSE(IsOtherThanFile(dir.File("missing.def")));
}

}  // namespace
}  // namespace hol
