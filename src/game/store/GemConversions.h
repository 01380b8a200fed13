#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "game/app/data/Database.h"
#include "game/ui/Popup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class Animator;
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class BasicTopBar;
class ZVKButton;

/// One offer of gems for gold or raid keys. For gold, the minutes of the player's current production that the gems
/// buy; for keys the same column, whole, is the number of keys.
class GemToGoldDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<GemToGoldDefinition>& type);

    std::string ID() const override { return m_gemToGoldConversionId; }
    int PremiumCost() const { return m_conversionGemCost; }
    float GoldOutputMinutes() const { return m_conversionGoldOutputMinutes; }
    int Keys() const { return static_cast<int>(m_conversionGoldOutputMinutes); }

    std::string m_gemToGoldConversionId;
    std::int32_t m_conversionGemCost = 0;
    float m_conversionGoldOutputMinutes = 0;
};

class GemToGoldDatabase final : public SerializableDatabase<GemToGoldDefinition> {};

/// A cell that offers gems for gold or raid keys by one row of the conversions. The amount is fixed when the cell is
/// made, and its button opens the confirmation, which spends the gems.
class GemConversionItemPopulator final : public engine::Component {
public:
    VUSK_NESTED_ENUM(ConversionType, GemToGold = 0, GemToKey = 1);

    static void Describe(engine::Type<GemConversionItemPopulator>& type);

    void Purchase();
    double CurrencyEarned() const { return m_currencyEarned; }

    /// The gold of `minutes` of the current production, never less than a gold a minute.
    static double GoldForMinutes(double goldPerSecond, double minutes);

private:
    void OnStart() override;

    ConversionType m_conversionType = ConversionType::GemToGold;
    std::string m_itemId;
    engine::Ref<ZVKButton> m_purchaseButton;
    engine::Ref<Vorlan::SmartText> m_rewardCurrencyText;
    engine::Asset<engine::Sprite> m_iconSprite;
    engine::Ref<engine::Image> m_displayIcon;
    engine::Ref<engine::Animator> m_animator;
    std::shared_ptr<const GemToGoldDefinition> m_gemToGoldDefinition;
    double m_currencyEarned = 0;
};

/// Asks whether to spend the gems on the gold or the keys, and does it. Short of gems, it leads to the gem shortfall.
class GemConversionPopup : public Popup {
public:
    void ConvertPressed();

protected:
    void OnPopupLoaded() override;
    void Close() override;
    void Fill(const engine::Asset<engine::Sprite>& icon, double gems, double amount, std::function<void()> purchased);

    virtual bool Convert() = 0;

    std::vector<engine::Ref<Vorlan::SmartText>> m_premiumTexts;
    engine::Ref<Vorlan::SmartText> m_amountText;
    engine::Ref<ZVKButton> m_button;
    engine::Ref<BasicTopBar> m_topbar;
    engine::Ref<engine::Image> m_icon;
    std::function<void()> m_purchasedCallback;
    double m_premium = 0;
    double m_amount = 0;
};

class ConvertGemsToGoldPopup final : public GemConversionPopup {
public:
    static void Describe(engine::Type<ConvertGemsToGoldPopup>& type);
    static void ShowPopup(engine::Component& runner, const engine::Asset<engine::Sprite>& icon, double gems,
                          double gold, std::function<void()> purchasedCallback);
    void Populate(const engine::Asset<engine::Sprite>& icon, double gems, double gold);

private:
    bool Convert() override;
};

class ConvertGemsToKeysPopup final : public GemConversionPopup {
public:
    static void Describe(engine::Type<ConvertGemsToKeysPopup>& type);
    static void ShowPopup(engine::Component& runner, const engine::Asset<engine::Sprite>& icon, std::string purchaseId,
                          double gems, double keys, std::function<void()> purchasedCallback);
    void Populate(const engine::Asset<engine::Sprite>& icon, double gems, double keys);

private:
    bool Convert() override;

    engine::Ref<Vorlan::SmartText> m_myKeysText;
    std::string m_purchaseId;
};

} // namespace vusk::game
