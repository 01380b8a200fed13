/*
 * Checks that CharacterRigCheck accepts the game's own figures, voices, shots, splashes and
 * numbers, and refuses those that could not do their part. Each test builds nodes from templates,
 * then breaks one or hands it to the wrong check. The checks report a fault by throwing, and the
 * Refuses matcher compares the words of the message.
 */
#include "game/raids/visuals/CharacterRigCheck.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Instantiate.h"

#include "game/raids/RaidTest.h"
#include <array>

namespace vusk::game {
namespace {

class CharacterRigCheckTest : public RaidTest {
protected:
    // Builds a fresh instance under m_managers, so a test can rename its nodes or change its
    // controller without touching the template.
    engine::Node& Make(std::string_view name) { return engine::Instantiate(engine::LoadTemplate(name), &m_managers); }
};

// Calls the given function and matches when it throws a std::runtime_error whose message contains
// the words. The check has to come wrapped in a lambda; called directly, it would throw before the
// matcher runs. An exception of another type is not caught here.
MATCHER_P(Refuses, words, "") {
    try {
        arg();
    } catch (const std::runtime_error& problem) {
        *result_listener << problem.what();
        return std::string_view(problem.what()).find(words) != std::string_view::npos;
    }
    *result_listener << "nothing was refused";
    // A check that returns normally is a mismatch too.
    return false;
}

TEST_F(CharacterRigCheckTest, AFigureThatCouldNotFightIsRefusedWithWhatItLacks) {
    engine::Node& knight = Make("figures/Knight");
    EXPECT_NO_THROW(CharacterRigCheck::CheckFigure(knight, "Knight"));

    // Parts of the rig are found by name, so a renamed one counts as missing. The name is put back
    // afterwards, so that the next check meets only the fault of the controller.
    knight.Find("Rig/Damage")->SetName("Hit");
    EXPECT_THAT([&] { CharacterRigCheck::CheckFigure(knight, "Knight"); }, Refuses("Damage and Projectile"));
    knight.Find("Rig/Hit")->SetName("Damage");

    // A figure driven by a shot's controller lacks the parameters that the game sets for a hurt.
    engine::Node& spore = Make("figures/shots/Spore");
    knight.Find("Rig")->GetComponent<engine::Animator>()->SetController(
        spore.Find("Rig")->GetComponent<engine::Animator>()->Controller());
    EXPECT_THAT([&] { CharacterRigCheck::CheckFigure(knight, "Knight"); }, Refuses("lacks the parameter Hurt"));
}

TEST_F(CharacterRigCheckTest, AFigureIsHeardByItsOwnVoiceOrByThatOfEveryViewThatWearsIt) {
    engine::Node& knight = Make("figures/Knight");
    engine::Node& voiced = Make("raids/RaidDefender");
    engine::Node& silent = engine::Node::Create("Silent", &m_managers);
    const std::array<const engine::Node*, 1> voicedOnly{&voiced};
    // The knight has no voice of its own, so every view in the list needs one. One silent view
    // among them is enough for a refusal, which names that view.
    const std::array<const engine::Node*, 2> withSilent{&voiced, &silent};
    EXPECT_NO_THROW(CharacterRigCheck::CheckVoice(knight, voicedOnly, "Knight"));
    EXPECT_THAT([&] { CharacterRigCheck::CheckVoice(knight, withSilent, "Knight"); }, Refuses("Silent"));

    // A figure with a voice of its own needs none from its views.
    engine::Instantiate(engine::LoadTemplate("audio/RaidCharacter"), &knight);
    // The same list that was refused above passes now that the figure has a voice.
    EXPECT_NO_THROW(CharacterRigCheck::CheckVoice(knight, withSilent, "Knight"));
}

TEST_F(CharacterRigCheckTest, AShotNeverEndsByItselfWhileASplashAndANumberDo) {
    engine::Node& spore = Make("figures/shots/Spore");
    engine::Node& burst = Make("figures/shots/SporeBurst");
    engine::Node& number = Make("raids/numbers/Raider");
    EXPECT_NO_THROW(CharacterRigCheck::CheckShot(spore, "Spore"));
    EXPECT_NO_THROW(CharacterRigCheck::CheckImpact(burst, "SporeBurst"));
    EXPECT_NO_THROW(CharacterRigCheck::CheckNumber(number, "Raider"));

    // Good templates go to the wrong checks here. The burst ends by itself, which a shot in flight
    // must not do; the spore loops and so never reports the end that a splash needs; and the burst
    // is no number, because it lacks FinishedAnimating.
    EXPECT_THAT([&] { CharacterRigCheck::CheckShot(burst, "SporeBurst"); }, Refuses("loops until the shot arrives"));
    EXPECT_THAT([&] { CharacterRigCheck::CheckImpact(spore, "Spore"); }, Refuses("reports its end"));
    EXPECT_THAT([&] { CharacterRigCheck::CheckNumber(burst, "SporeBurst"); }, Refuses("FinishedAnimating"));
}

} // namespace
} // namespace vusk::game
