#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audit/rules.h"
#include "support/layout_test.h"

// A row of a rule's table: the elements of a small screen, and whether the rule refuses it.
struct RuleCase {
    std::string elements;
    bool refused;
};

// A layout test that runs one rule of the audit over a table of small screens.
class RuleCasesTest : public LayoutTest {
protected:
    // Shows each case's elements alone: the rule refuses a refused case with one fault that says `why`, and passes the
    // others.
    void expectRuleCases(std::string_view rule, std::string_view why, std::initializer_list<RuleCase> cases) {
        for (const RuleCase& screen : cases) {
            scene->removeAllChildren();
            show(screen.elements);
            const std::vector<std::string> found = audit::runRule(rule, *scene);
            if (screen.refused) {
                EXPECT_THAT(found, testing::ElementsAre(testing::HasSubstr(std::string(why)))) << screen.elements;
            } else {
                EXPECT_THAT(found, testing::IsEmpty()) << screen.elements;
            }
        }
    }
};
