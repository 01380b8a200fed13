#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "support/GameTest.h"
#include "vorlan/storage/SaveNotices.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::HasSubstr;

class SaveNoticeTest : public test::GameTest {
protected:
    SaveNoticeTest() {
        m_game.OnStarting.Add(this, [this] {
            engine::Global<engine::Diagnostics>().OnMessage.Add(this, [this](engine::Severity severity, auto said) {
                if (severity == engine::Severity::Warning && said.find(KEPT) != std::string_view::npos) {
                    m_warnings.emplace_back(said);
                }
            });
        });
    }

    static constexpr const char* KEPT = "Shared.storage.damaged7";
    std::vector<std::string> m_warnings;
};

TEST_F(SaveNoticeTest, ANoticeFromBeforeTheStartIsShownOnceTheGameIsOnScreenInThePlayersLanguageAndOnlyOnce) {
    m_game.OnStarting.Add(this, [] {
        Vorlan::SaveNotices::Post("SAVE_DAMAGED_NEW_GAME", {KEPT});
        Vorlan::SaveNotices::Post("SAVE_DAMAGED_NEW_GAME", {KEPT});
    });
    Play("wait-ready\n"
         "wait-for ErrorMessage/Panel/Body/Message\n"
         "expect-exactly ErrorMessage/Panel/Ribbon/Title \"Your Saved Game\"\n"
         "expect ErrorMessage/Panel/Body/Message \"a new game has begun. The damaged file is kept as "
         "Shared.storage.damaged7.\"\n"
         "language German\n"
         "expect ErrorMessage/Panel/Body/Message \"Darum beginnt ein neues Spiel\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\n"
         "wait-gone ErrorMessage\n"
         "wait 2\n"
         "expect-popups");
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_THAT(m_warnings[0], HasSubstr("Your saved game was damaged and there is no earlier save"));
}

} // namespace
} // namespace vusk::game
