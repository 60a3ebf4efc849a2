#include "support/rule_cases.h"

namespace {

class EffectsAudit : public RuleCasesTest {};

// The swords that mark the next camp clash over its number, which no longer reads; behind the number, or beside it, or
// stopped, or cut off by the frame that holds them, they leave it whole.
TEST_F(EffectsAudit, AnEffectThatPlaysOverWordsIsRefused) {
    expectRuleCases(
        "effect-over-words", "plays over",
        {
            {R"(<Text at="300,300" text="8" style="outlined" font="26"/><Effect effect="effect_447" at="300,300"/>)",
             true},
            {R"(<Button at="300,300" size="64,40" text="Mua"/><Effect effect="effect_447" at="332,320"/>)", true},
            {R"(<Effect effect="effect_447" at="300,300"/><Text at="300,300" text="8" style="outlined" font="26"/>)",
             false},
            {R"(<Text at="300,300" text="8" style="outlined" font="26"/><Effect effect="effect_447" at="500,300"/>)",
             false},
            {R"(<Text at="300,300" text="8" style="outlined" font="26"/>)"
             R"(<Effect effect="effect_447" at="300,300" loop="false"/>)",
             false},
            {R"(<Text at="300,330" text="8" style="outlined" font="26"/>)"
             R"(<Panel at="200,150" size="200,160"><Effect effect="effect_447" at="100,170"/></Panel>)",
             true},
            {R"(<Text at="300,330" text="8" style="outlined" font="26"/>)"
             R"(<Panel at="200,150" size="200,160" clip="true"><Effect effect="effect_447" at="100,170"/></Panel>)",
             false},
        });
}

}  // namespace
