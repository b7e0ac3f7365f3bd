// The scripted prompts the window tests answer with: queued answers in order, and a question
// nobody scripted answered as cancelled.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "scripted_prompts.h"

namespace hol::test {
namespace {

TEST(ScriptedPrompts, AnswersInOrderAndRecordsQuestions) {
  TScriptedPrompts prompts;
  prompts.Confirms = {true, false};
  prompts.Inputs = {QStringLiteral("abc"), std::nullopt};
  EXPECT_TRUE(prompts.Confirm(nullptr, QStringLiteral("one")));
  EXPECT_FALSE(prompts.Confirm(nullptr, QStringLiteral("two")));
  EXPECT_EQ(prompts.InputText(nullptr, "c", "l", "i"), QStringLiteral("abc"));
  EXPECT_EQ(prompts.InputText(nullptr, "c", "l", "i"), std::nullopt);
  EXPECT_EQ(prompts.Count("confirm"), 2);
  EXPECT_EQ(prompts.Last("confirm").Text, QStringLiteral("two"));
}

TEST(ScriptedPrompts, UnscriptedQuestionFailsAndCancels) {
  TScriptedPrompts prompts;
  TSaveChoice choice = TSaveChoice::Save;
  EXPECT_NONFATAL_FAILURE(choice = prompts.AskSaveChanges(nullptr, "x"), "unexpected prompt");
  EXPECT_EQ(choice, TSaveChoice::Cancel);
}

}  // namespace
}  // namespace hol::test
