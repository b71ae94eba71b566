/*
 * Checks a static registry that maps a contract type to one pointer: registering, resolving,
 * removing, and the error logged when a call does not fit the current state. The fixture captures
 * the log, so tests can require a given error or require silence. The widget types exist to give
 * one object two possible contracts whose pointers differ, which shows that the registry keeps the
 * pointer for the contract named in the call.
 */
#include "core/DISimple/ServiceLocator.h"

#include <gtest/gtest.h>

#include "core/States/ApplicationStates.h"
#include "core/States/BaseStateMachine.h"
#include "platform/base/Log.h"

namespace Game::Services {

class IWidget {
public:
    virtual ~IWidget() = default;
    virtual int Size() const = 0;
};

// Its virtual destructor and data member give it a size of its own, which pushes the IWidget part
// further into Widget.
class Padding {
public:
    virtual ~Padding() = default;
    int padding = 0;
};

// IWidget is not the first base, so its pointer differs from the object's address.
class Widget final : public Padding, public IWidget {
public:
    explicit Widget(int size) : _size(size) {}
    int Size() const override { return _size; }

private:
    int _size;
};

}  // namespace Game::Services

namespace {

using Core::DISimple::ServiceLocator;
using Engine::LogLevel;
using Game::Services::IWidget;
using Game::Services::Widget;

class ServiceLocatorTest : public ::testing::Test {
protected:
    Engine::LogCapture log;
    // Sizes 1 and 2 tell which object a resolved pointer leads to.
    Widget small{1};
    Widget large{2};
};

TEST_F(ServiceLocatorTest, ResolveBeforeRegisterLogsAndReturnsNothingThenRegisteringMakesItResolve) {
    EXPECT_EQ(ServiceLocator::Resolve<IWidget>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service IWidget did not exist"));
    EXPECT_FALSE(ServiceLocator::IsServiceExist<IWidget>());

    ServiceLocator::Register<IWidget>(&small);
    // Drops the error of the failed Resolve, so the last check covers only the calls made after
    // registration.
    log.Clear();

    // Compared as an IWidget pointer: the stored value is the address of that part, not the start
    // of the object.
    ASSERT_EQ(ServiceLocator::Resolve<IWidget>(), static_cast<IWidget*>(&small));
    EXPECT_EQ(ServiceLocator::Resolve<IWidget>()->Size(), 1);
    EXPECT_TRUE(ServiceLocator::IsServiceExist<IWidget>());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceLocatorTest, SecondRegistrationIsRefusedAndTheFirstKept) {
    ServiceLocator::Register<IWidget>(&small);
    ServiceLocator::Register<IWidget>(&large);

    // Exactly one line: the first registration is silent and the second logs its refusal.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service IWidget already exist"));
    EXPECT_EQ(ServiceLocator::Resolve<IWidget>(), static_cast<IWidget*>(&small));
}

TEST_F(ServiceLocatorTest, UnregisterThenRegisterAgainReplacesTheEntry) {
    ServiceLocator::Register<IWidget>(&small);
    ServiceLocator::Unregister<IWidget>();
    // Asking whether a service exists is silent even when it does not; the empty log at the end
    // depends on that.
    EXPECT_FALSE(ServiceLocator::IsServiceExist<IWidget>());

    ServiceLocator::Register<IWidget>(&large);

    EXPECT_EQ(ServiceLocator::Resolve<IWidget>(), static_cast<IWidget*>(&large));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceLocatorTest, UnregisteringAMissingContractLogsAndChangesNothing) {
    // Widget implements IWidget, yet registering it under its own type does not make it available
    // as IWidget.
    ServiceLocator::Register<Widget>(&small);

    ServiceLocator::Unregister<IWidget>();

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service IWidget did not exist"));
    EXPECT_TRUE(ServiceLocator::IsServiceExist<Widget>());
}

// An entry holding null still counts as registered. Resolve then returns null as it does for a
// missing service, but without the error, and the contract stays taken until it is unregistered.
TEST_F(ServiceLocatorTest, AnEmptyReferenceIsStoredAndResolvesWithoutAnError) {
    ServiceLocator::Register<IWidget>(nullptr);

    EXPECT_TRUE(ServiceLocator::IsServiceExist<IWidget>());
    EXPECT_EQ(ServiceLocator::Resolve<IWidget>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    ServiceLocator::Register<IWidget>(&small);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service IWidget already exist"));
}

TEST_F(ServiceLocatorTest, TheKeyIsTheContractNamedAtTheCall) {
    ServiceLocator::Register<IWidget>(&small);
    // No clash with the line above, since the contracts differ even though both objects have the
    // same class.
    ServiceLocator::Register<Widget>(&large);

    EXPECT_EQ(ServiceLocator::Resolve<IWidget>()->Size(), 1);
    EXPECT_EQ(ServiceLocator::Resolve<Widget>(), &large);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceLocatorTest, TemplateContractsAreNamedWithTheirArguments) {
    using Machine = Core::States::IStateMachine<Core::States::ApplicationStates>;
    Core::States::BaseStateMachine<Core::States::ApplicationStates> machine;
    ServiceLocator::Register<Machine>(&machine);
    // Repeated on purpose: the refusal is what brings the contract's name into the log, with
    // namespaces stripped from the template and from its argument.
    ServiceLocator::Register<Machine>(&machine);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "Service IStateMachine<ApplicationStates> already exist"));
    EXPECT_EQ(ServiceLocator::Resolve<Machine>(), &machine);
}

}  // namespace
