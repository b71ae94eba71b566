#include <gtest/gtest.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "player/Wallet.h"

namespace {

using Core::PlayerModule::MoneyType;
using Core::PlayerModule::Wallet;
using Engine::LogCapture;
using Engine::LogLevel;

class WalletTest : public ::testing::Test {
protected:
    WalletTest() {
        _wallet.GetMoneyProperty(MoneyType::Coins).OnValueChanged().Subscribe(this, [this](int32_t v) {
            _notified.push_back(v);
        });
    }

    Engine::MemoryKeyValueStore _store;
    Wallet _wallet{_store};
    std::vector<int32_t> _notified;
};

TEST_F(WalletTest, StartsWithHundredCoinsAndNoGems) {
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 100);
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Gemstone), 0);
    EXPECT_EQ(_wallet.GetMoneyProperty(MoneyType::Coins).PreviousValue(), 100);
    EXPECT_THROW(_wallet.GetMoneyCount(static_cast<MoneyType>(2)), std::out_of_range);
}

TEST_F(WalletTest, SpendsOnlyWhatIsThere) {
    EXPECT_FALSE(_wallet.TryToSpend(MoneyType::Coins, 101));
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 100);
    EXPECT_TRUE(_notified.empty());

    EXPECT_TRUE(_wallet.TryToSpend(MoneyType::Coins, 100));
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 0);
    EXPECT_EQ(_notified, std::vector<int32_t>{0});
}

TEST_F(WalletTest, AddsAndNotifiesOnlyOnChange) {
    _wallet.AddMoney(MoneyType::Coins, 0);
    EXPECT_TRUE(_notified.empty());
    _wallet.AddMoney(MoneyType::Coins, 300);
    _wallet.AddMoney(MoneyType::Coins, -50);
    EXPECT_EQ(_notified, (std::vector<int32_t>{400, 350}));
    EXPECT_EQ(_wallet.GetMoneyProperty(MoneyType::Coins).PreviousValue(), 400);
}

TEST_F(WalletTest, AmountsStopAtThe32BitLimitsInsteadOfWrapping) {
    _wallet.AddMoney(MoneyType::Coins, INT32_MAX);
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), INT32_MAX);
    EXPECT_TRUE(_wallet.TryToSpend(MoneyType::Coins, -5));
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), INT32_MAX);

    _wallet.AddMoney(MoneyType::Gemstone, -10);
    _wallet.AddMoney(MoneyType::Gemstone, INT32_MIN);
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Gemstone), INT32_MIN);
}

TEST_F(WalletTest, SavesTheWholeListInWalletOrder) {
    _wallet.AddMoney(MoneyType::Gemstone, 7);
    _wallet.Save();
    EXPECT_EQ(_store.GetString("Wallet"), R"({"MoneyData":[{"Type":0,"Count":100},{"Type":1,"Count":7}]})");
}

TEST_F(WalletTest, LoadSetsEachStoredEntryAndKeepsTheOthers) {
    _wallet.AddMoney(MoneyType::Gemstone, 9);
    _store.SetString("Wallet", R"({"MoneyData":[{"Type":0,"Count":250}]})");
    _wallet.Load();
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 250);
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Gemstone), 9);

    _store.SetString("Wallet", R"({"MoneyData":[]})");
    _wallet.Load();
    EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 250);
    EXPECT_EQ(_notified, std::vector<int32_t>{250});
}

TEST_F(WalletTest, InvalidStoredTextIsReportedOnceAndLeavesTheAmounts) {
    struct Case {
        std::string stored;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"MoneyData":[{"Type":0,"Count":250},{"Type":7,"Count":1}]})", "MoneyData[1].Type: unknown money type 7"},
        {R"({"MoneyData":[{"Type":0,"Count":4294967296}]})", "MoneyData[0].Count: expected a 32-bit integer"},
        {R"({"MoneyData":[{"Type":0}]})", "MoneyData[0]: missing member \"Count\""},
        {R"({"MoneyData":{"Type":0,"Count":1}})", "MoneyData: expected an array"},
        {R"([1,2])", "the record: expected an object"},
        {R"({"MoneyData":[{"Type":0,"Count":)" + std::string(200000, '[') + std::string(200000, ']') + "}]}",
         "MoneyData[0].Count: expected a 32-bit integer, got an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        _store.SetString("Wallet", c.stored);
        LogCapture log;
        _wallet.Load();
        EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Coins), 100);
        EXPECT_EQ(_wallet.GetMoneyCount(MoneyType::Gemstone), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("\"Wallet\""), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    }
    _wallet.Save();
    EXPECT_EQ(_store.GetString("Wallet"), R"({"MoneyData":[{"Type":0,"Count":100},{"Type":1,"Count":0}]})");
}

}  // namespace
