#pragma once

namespace vusk::game {

/// Chooses how finely the art is drawn for the screen's present size: a small screen does without the finest level.
/// The host calls it before the first scene, so that no page is made or sent at a size that the screen cannot show;
/// the start-up calls it again.
void ChooseTextureQuality();

} // namespace vusk::game
