#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FloatProperty.h"
#include "core/IntProperty.h"

namespace {

using Core::UI::FloatProperty;
using Core::UI::IntProperty;
using Journal = std::vector<std::string>;

struct Watcher {
    Journal journal;
    bool failOnValue = false;

    void OnValue(int32_t value) {
        journal.push_back("value " + std::to_string(value));
        if (failOnValue) {
            throw std::runtime_error("view failed");
        }
    }
    void OnGeneral(IntProperty& property) {
        journal.push_back("general " + std::to_string(property.Value()) + " from " +
                          std::to_string(property.PreviousValue()));
    }
    void OnFloat(float value) { journal.push_back("float " + std::to_string(value)); }
};

class IntPropertyTest : public ::testing::Test {
protected:
    void Watch() {
        property.OnValueChanged().Subscribe(&watcher, &Watcher::OnValue);
        property.OnGeneralValueChanged().Subscribe(&watcher, &Watcher::OnGeneral);
    }

    IntProperty property{5};
    Watcher watcher;
};

TEST_F(IntPropertyTest, NewPropertyHoldsItsValueAsBothCurrentAndPrevious) {
    EXPECT_EQ(property.Value(), 5);
    EXPECT_EQ(property.PreviousValue(), 5);
}

TEST_F(IntPropertyTest, EffectiveSetRaisesTheValueEventThenTheGeneralEvent) {
    Watch();
    property.SetValue(7, false);

    EXPECT_EQ(property.Value(), 7);
    EXPECT_EQ(property.PreviousValue(), 5);
    EXPECT_EQ(watcher.journal, (Journal{"value 7", "general 7 from 5"}));
}

TEST_F(IntPropertyTest, UnchangedValueNotifiesOnlyWhenForced) {
    property.SetValue(7, false);
    Watch();

    property.SetValue(7, false);
    EXPECT_TRUE(watcher.journal.empty());
    EXPECT_EQ(property.PreviousValue(), 5);

    property.SetValue(7, true);
    EXPECT_EQ(watcher.journal, (Journal{"value 7", "general 7 from 7"}));
    EXPECT_EQ(property.PreviousValue(), 7);
}

TEST_F(IntPropertyTest, HandlerSubscribedTwiceIsCalledTwicePerSet) {
    property.OnValueChanged().Subscribe(&watcher, &Watcher::OnValue);
    property.OnValueChanged().Subscribe(&watcher, &Watcher::OnValue);

    property.SetValue(6, false);

    EXPECT_EQ(watcher.journal, (Journal{"value 6", "value 6"}));
}

TEST_F(IntPropertyTest, FailingHandlerStopsTheNotificationAfterTheValueIsStored) {
    Watch();
    watcher.failOnValue = true;

    EXPECT_THROW(property.SetValue(9, false), std::runtime_error);

    EXPECT_EQ(property.Value(), 9);
    EXPECT_EQ(property.PreviousValue(), 5);
    EXPECT_EQ(watcher.journal, (Journal{"value 9"}));
}

TEST(FloatPropertyTest, StartsAtZeroAndNotifiesOnChangeForceOrNaN) {
    FloatProperty property;
    Watcher watcher;
    property.OnValueChanged().Subscribe(&watcher, &Watcher::OnFloat);
    EXPECT_EQ(property.Value(), 0.0f);

    property.SetValue(0.0f, false);
    EXPECT_TRUE(watcher.journal.empty());

    property.SetValue(0.0f, true);
    property.SetValue(0.5f, false);
    EXPECT_EQ(watcher.journal.size(), 2u);
    EXPECT_EQ(property.Value(), 0.5f);

    property.SetValue(std::numeric_limits<float>::quiet_NaN(), false);
    property.SetValue(std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_EQ(watcher.journal.size(), 4u);
    EXPECT_TRUE(std::isnan(property.Value()));
}

}  // namespace
