#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class CurrencyDisplay;
class Wallet;

/// Keeps the top bar's counters up to date: gold by looking once a frame, since it changes all the time, and gems,
/// prestige and raid keys as their wallets announce changes. It may also show the rooms' gold per second.
class WalletWatcher final : public engine::Component {
public:
    static void Describe(engine::Type<WalletWatcher>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Follow(bool follow);
    void ShowWallet(Wallet& wallet) const;

    engine::Ref<CurrencyDisplay> m_currentDisplay;
    engine::Ref<CurrencyDisplay> m_goldPerSecondDisplay;
    engine::Ref<Wallet> m_softWallet;
    double m_softCurrency = 0;
    double m_softPerSecond = -1;
};

} // namespace vusk::game
