// Steps of the rule collection: after any run of changes, undoing every step gives back each
// earlier collection exactly (rules, texts and order) and redoing gives back each later one.
#include "app/document/rule_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "rules/holidays.h"
#include "support/rule_builder.h"

namespace hol::test {
namespace {

// The rules and their order, as compared here: everything a definition file holds.
std::vector<THolidayData> Contents(const THolidays& rules) {
  std::vector<THolidayData> all;
  for (int i = 0; i < rules.Count(); ++i) all.push_back(*rules.Items(i));
  return all;
}

THolidayData RandomRule(std::mt19937& random) {
  // One draw after the other, in this order (the arguments of a call have none).
  const uint32_t attr = (random() % 8) << 28;
  const auto month_spec = static_cast<uint16_t>(1u << (random() % 12));
  const uint32_t day_spec = 1u << (random() % 31);
  const uint32_t start_ym = random() % 3 == 0 ? 0 : 200001 + random() % 5;
  std::string name = "r" + std::to_string(random() % 40);
  std::string comment = random() % 2 == 0 ? "" : "c" + std::to_string(random() % 10);
  return RuleOfWords(attr, month_spec, day_spec, 0, start_ym, 0, 0, std::move(name), std::move(comment));
}

// One random change, as the window's commands make them.
void RandomChange(THolidays& rules, std::mt19937& random) {
  const int count = rules.Count();
  switch (random() % 6) {
    case 0:  // add (or replace a rule with the same kind, start and name)
    case 1: rules.AddOrReplace(RandomRule(random)); break;
    case 2: {  // delete some
      std::vector<int> rows;
      for (int i = 0; i < count; ++i) {
        if (random() % 4 == 0) rows.push_back(i);
      }
      rules.TakeRows(rows);
      break;
    }
    case 3:  // rename in place without sorting (two rules may end up alike)
      if (count > 0) rules.EditItem(static_cast<int>(random() % count))->Name = "r" + std::to_string(random() % 40);
      break;
    case 4:  // edit in place, then sort
      if (count > 0) {
        rules.ReplaceItem(static_cast<int>(random() % count), RandomRule(random));
        rules.Sort();
      }
      break;
    default:  // everything goes
      if (random() % 4 == 0) rules.Clear();
      break;
  }
}

TEST(RuleHistory, EveryRunOfChangesIsUndoneAndRedoneExactly) {
  for (const bool auto_sort : {true, false}) {
    SCOPED_TRACE(auto_sort ? "sorted" : "unsorted");
    std::mt19937 random(auto_sort ? 17 : 29);
    THolidays rules;
    rules.SetAutoSort(auto_sort);
    int announced = 0;
    rules.OnChange = [&](THolidays&, int) { ++announced; };
    std::vector<std::vector<THolidayData>> states = {Contents(rules)};
    std::vector<TRuleStep> steps;
    for (int n = 0; n < 300; ++n) {
      TRuleState before(rules);
      RandomChange(rules, random);
      std::optional<TRuleStep> step = TRuleStep::Between(std::move(before), rules);
      if (!step) {
        ASSERT_EQ(Contents(rules), states.back()) << n;
        continue;
      }
      EXPECT_EQ(step->CountBefore(), static_cast<int>(states.back().size()));
      steps.push_back(std::move(*step));
      states.push_back(Contents(rules));
    }
    ASSERT_GT(steps.size(), 150u);
    for (size_t i = steps.size(); i-- > 0;) {
      announced = 0;
      steps[i].Undo(rules);
      ASSERT_EQ(Contents(rules), states[i]) << "undo " << i;
      ASSERT_EQ(announced, 0);  // a step tells nobody: the document tells its change
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      steps[i].Redo(rules);
      ASSERT_EQ(Contents(rules), states[i + 1]) << "redo " << i;
    }
  }
}

TEST(RuleHistory, TheRowsPutInPlaceAreTheStepsOwn) {
  THolidays rules;
  for (const char* name : {"a", "b", "c", "d"}) {
    rules.AddOrReplace(TRuleBuilder().NameBytes(name));
  }
  TRuleState before(rules);
  rules.TakeRows({1, 2});
  rules.AddOrReplace(TRuleBuilder().NameBytes("e"));
  const std::optional<TRuleStep> step = TRuleStep::Between(std::move(before), rules);
  ASSERT_TRUE(step);
  const TChangedRows undone = step->Undo(rules);
  EXPECT_EQ(undone.Rows, (std::vector<int>{1, 2}));  // b and c came back
  EXPECT_EQ(undone.FirstChange, 1);
  const TChangedRows redone = step->Redo(rules);
  EXPECT_EQ(redone.Rows, (std::vector<int>{2}));  // e, after a and d
  EXPECT_EQ(redone.FirstChange, 1);
  // A step applied to a collection it does not know changes nothing.
  rules.Clear();
  EXPECT_TRUE(step->Undo(rules).Rows.empty());
  EXPECT_EQ(rules.Count(), 0);
}

}  // namespace
}  // namespace hol::test
