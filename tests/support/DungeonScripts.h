#pragma once

#include <string>

namespace vusk::test {

/// Steps of a play script that several whole-game tests take alike, each ending on a new line.
namespace scripts {

/// Buys the first four rooms, scrolling up to each as a player would, and brings the view back down to the first room
/// and the ground before it. Needs the gold for them in the wallet.
inline const std::string BUY_FOUR_ROOMS = "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\n"
                                          "tap Room_1/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "wait-for Room_1/2D/RoomPurchased/Upgrade/Button\n"
                                          "scroll-to Room_2/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "tap Room_2/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "wait-for Room_2/2D/RoomPurchased/Upgrade/Button\n"
                                          "scroll-to Room_3/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "tap Room_3/2D/RoomUnpurchased/Sign/Buy/Button\n"
                                          "wait-for Room_3/2D/RoomPurchased/Upgrade/Button\n"
                                          "drag 42% 66% 42% 22% 0.3\n"
                                          "drag 42% 66% 42% 22% 0.3\n"
                                          "drag 42% 66% 42% 22% 0.3\n"
                                          "wait 1\n";

/// Puts the first monster the picker offers on duty in the first room, which must be bought and in view, through the
/// room's assign button and the monster's card, and closes the picker.
inline const std::string GUARD_FIRST_ROOM = "tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\n"
                                            "wait-for DefenderSelect/Panel/Buttons/Done\n"
                                            "wait 1\n"
                                            "tap DefenderSelect/Panel/Staff/Viewport/Content/Defender0\n"
                                            "wait-for CollectableInfo/Panel/Monster/Actions/Assign\n"
                                            "tap CollectableInfo/Panel/Monster/Actions/Assign\n"
                                            "wait-gone CollectableInfo/Panel\n"
                                            "tap DefenderSelect/Panel/Buttons/Done\n"
                                            "wait-gone DefenderSelect/Panel\n";

} // namespace scripts

} // namespace vusk::test
