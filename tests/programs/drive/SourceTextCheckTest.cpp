/*
 * Runs LiteralTextsInSource over a made-up source held in a string and checks that exactly two of
 * its lines are reported, in order, with file, line, setter and text.
 */
#include "programs/drive/SourceTextCheck.h"

#include <gmock/gmock.h>

namespace vusk::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(SourceTextCheckTest, AWidgetGivenWordsOfItsOwnIsFoundAndKeysNumbersAndCommentsAreNot) {
    const std::string source = R"(void Shop::Show() {
    // m_sign->SetText("Closed for lunch");
    UIExtensions::SetText(m_bonus.Get(),
                          Format("+ {0}% more gold", bonus));
    UIExtensions::SetText(m_price.Get(), "<img=soft/> " + price);
    Vorlan::LocaliseTextExtensions::SetText(*m_title, "SHOP_TITLE", {count});
    UIExtensions::SetLocalisedText(m_hint.Get(), "SHOP_HINT");
    m_button->SetSpecifiedText("Buy now");
    /* m_name->SetText("Old name"); */ m_name->SetText(name);
    Log("The shop is open");
    m_stamp->ResetText("Stale words");
    m_pair->SetText(Format("{0}/{1}", a, b), "x");
}
)";
    EXPECT_THAT(LiteralTextsInSource(source, "game/Shop.cpp"),
                ElementsAre(HasSubstr("game/Shop.cpp:4: SetText shows \"+ {0}% more gold\""),
                            HasSubstr("game/Shop.cpp:8: SetSpecifiedText shows \"Buy now\"")));
}

} // namespace
} // namespace vusk::drive
