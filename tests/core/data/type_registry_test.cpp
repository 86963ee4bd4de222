/*
 * Checks calling component operations by name, and the class information kept for registered
 * components. Two test classes, one derived from the other, describe their fields, properties and
 * operations in a static reflect function. The fixture places one component on an object, and the
 * tests go through invoke, which converts the argument, calls the operation on the object's
 * matching components and returns how many calls succeeded. Later tests look up a class, create
 * one by name and load a property through its setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Operations with one parameter of each kind content can pass.
class Switchboard : public Behaviour {
public:
    // Each operation below leaves its trace in one of these members, so a test can see that the
    // call arrived and with what value.
    int pings = 0;
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Ref<GameObject> target;
    GameObject* raw = nullptr;

    void Ping() { ++pings; }
    void SetFlag(bool v) { flag = v; }
    void SetCount(int v) { count = v; }
    void SetSpeed(float v) { speed = v; }
    void SetLabel(const std::string& v) { label = v; }
    void SetTarget(Ref<GameObject> v) { target = v; }
    // Takes a plain pointer where SetTarget takes a Ref. Both are called with an argument that
    // holds a Ref, so the conversion has to unwrap it for this one.
    void SetRaw(GameObject* v) { raw = v; }
    // Stands for an operation that goes wrong while running, as opposed to one whose argument is
    // refused before the call.
    void Fail() { throw std::runtime_error("jammed"); }

    static void reflect(ClassBuilder<Switchboard>& c) {
        c.field("count", &Switchboard::count);
        c.operation("Ping", &Switchboard::Ping);
        c.operation("SetFlag", &Switchboard::SetFlag);
        c.operation("SetCount", &Switchboard::SetCount);
        c.operation("SetSpeed", &Switchboard::SetSpeed);
        c.operation("SetLabel", &Switchboard::SetLabel);
        c.operation("SetTarget", &Switchboard::SetTarget);
        c.operation("SetRaw", &Switchboard::SetRaw);
        c.operation("Fail", &Switchboard::Fail);
    }
};

// Inherits the operations and fields of its registered base and adds its own.
class LoudSwitchboard : public Switchboard {
public:
    float volume() const { return volume_; }
    // Clamps to the range 0 to 1, so a value of 3 is stored as 1. This makes it visible whether a
    // load went through the setter.
    void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    void Shout() { label = "SHOUT"; }
    static void reflect(ClassBuilder<LoudSwitchboard>& c) {
        // Brings in what the base class registered. It relies on the base being in the registry
        // already, so the fixture adds Switchboard first.
        c.base<Switchboard>();
        c.property("volume", &LoudSwitchboard::volume, &LoudSwitchboard::setVolume);
        c.operation("Shout", &LoudSwitchboard::Shout);
    }

private:
    float volume_ = 1.0f;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    TypeRegistryTest() {
        f.engine().types().add<Switchboard>("Switchboard");
        f.engine().types().add<LoudSwitchboard>("LoudSwitchboard");
    }
    test::SceneFixture f;
    // Order matters: f must exist before the object, and the object before its component. Member
    // initialisers also run before the constructor body, so the component is added before its
    // class is registered.
    GameObject& panel = f.object("Panel");
    // Made in code: invoke finds its class by its C++ type.
    Switchboard& board = panel.addComponent<Switchboard>();
};

TEST_F(TypeRegistryTest, OperationsAreCalledByNameWithEachKindOfArgument) {
    GameObject& other = f.object("Other");
    // The return value counts the components on which the operation ran without error, here the
    // single board.
    EXPECT_EQ(f.engine().types().invoke(panel, "Ping", {}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetFlag", Arg{true}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetCount", Arg{12}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetSpeed", Arg{2.5f}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetLabel", Arg{std::string("hello")}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetTarget", Arg{Ref<GameObject>(&other)}), 1);
    EXPECT_EQ(f.engine().types().invoke(panel, "SetRaw", Arg{Ref<GameObject>(&other)}), 1);
    EXPECT_EQ(board.pings, 1);
    EXPECT_TRUE(board.flag);
    EXPECT_EQ(board.count, 12);
    EXPECT_FLOAT_EQ(board.speed, 2.5f);
    EXPECT_EQ(board.label, "hello");
    EXPECT_EQ(board.target.get(), &other);
    EXPECT_EQ(board.raw, &other);
    // The name is known although the component was made in code and before its class was
    // registered.
    EXPECT_EQ(board.className(), "Switchboard");
}

TEST_F(TypeRegistryTest, ArgumentsConvertBetweenNumberKindsAndAMissingOneGivesTheDefault) {
    struct Case {
        const char* op;
        Arg arg;
        std::function<bool(const Switchboard&)> check;
    };
    // Float to int drops the fraction toward zero, so -2.9 gives -2 and not -3. Bool and int
    // convert both ways, and an empty Arg stands for false, 0, an empty string or an empty
    // reference, depending on the parameter.
    const Case cases[] = {
        {"SetSpeed", Arg{3}, [](const Switchboard& b) { return b.speed == 3.0f; }},
        {"SetCount", Arg{2.9f}, [](const Switchboard& b) { return b.count == 2; }},
        {"SetCount", Arg{-2.9f}, [](const Switchboard& b) { return b.count == -2; }},
        {"SetCount", Arg{true}, [](const Switchboard& b) { return b.count == 1; }},
        {"SetFlag", Arg{1}, [](const Switchboard& b) { return b.flag; }},
        {"SetFlag", Arg{0}, [](const Switchboard& b) { return !b.flag; }},
        {"SetFlag", Arg{}, [](const Switchboard& b) { return !b.flag; }},
        {"SetCount", Arg{}, [](const Switchboard& b) { return b.count == 0; }},
        {"SetSpeed", Arg{}, [](const Switchboard& b) { return b.speed == 0.0f; }},
        {"SetLabel", Arg{}, [](const Switchboard& b) { return b.label.empty(); }},
        {"SetTarget", Arg{}, [](const Switchboard& b) { return !b.target; }},
    };
    for (const Case& c : cases) {
        // The start values differ from the defaults, so a missing argument passes only if the
        // operation really ran: 99 must become 0 and "x" must become empty.
        board.count = 99;
        board.flag = true;
        board.speed = 99;
        board.label = "x";
        board.target = Ref<GameObject>(&panel);
        EXPECT_EQ(f.engine().types().invoke(panel, c.op, c.arg), 1) << c.op;
        EXPECT_TRUE(c.check(board)) << c.op << " with argument kind " << c.arg.index();
    }
}

TEST_F(TypeRegistryTest, AWrongArgumentOrAThrowingOperationIsLoggedAndContained) {
    struct Case {
        const char* op;
        Arg arg;
        const char* message;
    };
    // Not every mismatch converts: text is not parsed as a number even when it is "7", a fraction
    // is not taken as a bool, a number does not become text, and an object cannot be given by its
    // name.
    const Case cases[] = {
        {"SetCount", Arg{std::string("7")}, "error in operation 'SetCount' of Switchboard on 'Panel': expected an int argument"},
        {"SetFlag", Arg{0.5f}, "error in operation 'SetFlag' of Switchboard on 'Panel': expected a bool argument"},
        {"SetSpeed", Arg{std::string("fast")}, "expected a float argument"},
        {"SetLabel", Arg{3}, "expected a string argument"},
        {"SetTarget", Arg{std::string("Other")}, "expected an object argument"},
        {"Fail", Arg{}, "error in operation 'Fail' of Switchboard on 'Panel': jammed"},
    };
    // With two components of the class on the object, each case must log two entries, which shows
    // that the first failure did not end the walk.
    auto& second = panel.addComponent<Switchboard>();
    for (const Case& c : cases) {
        // Emptied for every case, so that the entry count below covers this call alone.
        f.log().clear();
        // Both components fail alike; neither stops the other nor escapes to the caller.
        EXPECT_EQ(f.engine().types().invoke(panel, c.op, c.arg), 0) << c.op;
        EXPECT_TRUE(f.log().contains(c.message)) << c.op;
        EXPECT_EQ(f.log().entries().size(), 2u) << c.op;
    }
    // The refused argument was stopped before SetCount ran, so neither component changed.
    EXPECT_EQ(board.count, 0);
    EXPECT_EQ(second.count, 0);
    // An unknown name is not an exception either; it simply reaches no component.
    EXPECT_EQ(f.engine().types().invoke(panel, "NoSuchOperation", {}), 0);
}

TEST_F(TypeRegistryTest, InvokeReachesEveryComponentThatHasTheOperationInOrder) {
    auto& loud = panel.addComponent<LoudSwitchboard>();
    // A component whose class is not registered. Invoke has to pass over it, so the count below is
    // 2 although the object has three components.
    struct Bystander : Component {};
    panel.addComponent<Bystander>();
    EXPECT_EQ(f.engine().types().invoke(panel, "SetCount", Arg{4}), 2);
    EXPECT_EQ(board.count, 4);
    EXPECT_EQ(loud.count, 4);
    // Shout is registered on the derived class only, so the plain board is skipped and its label
    // stays empty.
    EXPECT_EQ(f.engine().types().invoke(panel, "Shout", {}), 1);
    EXPECT_EQ(loud.label, "SHOUT");
    EXPECT_EQ(board.label, "");
}

TEST_F(TypeRegistryTest, ADerivedClassCarriesItsBaseFieldsAndProperties) {
    const ClassInfo* info = f.engine().types().find("LoudSwitchboard");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->field("count"), nullptr);
    EXPECT_NE(info->field("volume"), nullptr);
    EXPECT_NE(info->operation("Ping"), nullptr);
    EXPECT_EQ(info->field("nothing"), nullptr);
    // Looking a class up by its C++ type and by its registered name must lead to the same record,
    // not to two equal ones.
    EXPECT_EQ(f.engine().types().find<LoudSwitchboard>(), info);

    auto made = f.engine().types().create("LoudSwitchboard");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className(), "LoudSwitchboard");
    EXPECT_EQ(f.engine().types().create("Unheard"), nullptr);

    // A property goes through its setter, which keeps the value in range.
    auto& loud = panel.addComponent<LoudSwitchboard>();
    LoadContext ctx{f.engine().assets(), "test", "", "", {}};
    // The 3.0 is decoded as a float and handed to setVolume, which clamps it to 1. Writing the
    // member directly would have left 3.
    info->field("volume")->load(loud, 3.0, ctx);
    EXPECT_FLOAT_EQ(loud.volume(), 1.0f);
    // Dumping reads through the getter, so it shows the clamped value.
    EXPECT_EQ(info->field("volume")->dump(loud), 1.0);
}

TEST_F(TypeRegistryTest, ABaseMustBeRegisteredBeforeItsDerivedClass) {
    // Orphan is left unregistered although its own base is registered, so Child must be refused on
    // account of its direct base. The error is raised while Child is being added, when its reflect
    // function asks for that base.
    struct Orphan : LoudSwitchboard {};
    struct Child : Orphan {
        static void reflect(ClassBuilder<Child>& c) { c.base<Orphan>(); }
    };
    EXPECT_THROW(f.engine().types().add<Child>("Child"), std::logic_error);
}

}  // namespace
}  // namespace bm
