/*
 * Tests a context that holds one value for each type, made when Get first asks for it, and its
 * place in a Runtime's lifetime. The order of destruction is checked by destructors that write
 * into a vector declared outside the scope under test, so the lines can be read once the context
 * or runtime is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/RuntimeContext.h"

namespace {

using engine::Runtime;
using engine::RuntimeContext;

struct Counter {
  int value = 0;
};
struct Name {
  std::string text;
};

TEST(RuntimeContext, EachTypeHasOneFreshValuePerContext) {
  RuntimeContext first;
  RuntimeContext second;
  EXPECT_EQ(first.size(), 0u);
  Counter& counter = first.Get<Counter>();
  EXPECT_EQ(counter.value, 0) << "value-initialised";
  counter.value = 7;
  first.Get<Name>().text = "first";
  // Asking again adds nothing: after a hundred more calls the size is still 2, one for Counter and
  // one for Name.
  for (int i = 0; i < 100; ++i) first.Get<Name>();
  EXPECT_EQ(&first.Get<Counter>(), &counter) << "the same value stays where it is";
  EXPECT_EQ(first.Get<Counter>().value, 7);
  EXPECT_EQ(first.size(), 2u);

  EXPECT_EQ(second.Get<Counter>().value, 0) << "another context has its own";
  EXPECT_EQ(second.Get<Name>().text, "");
  second.Get<Counter>().value = 3;
  EXPECT_EQ(first.Get<Counter>().value, 7);
}

// Destroyed last made first, so a value's destructor may reach one made before it.
struct Journal {
  std::vector<std::string>* lines = nullptr;
};
struct Early {
  // Null until the test sets it, so a value without a context writes nothing when destroyed.
  RuntimeContext* context = nullptr;
  ~Early() {
    if (context) context->Get<Journal>().lines->push_back("early");
  }
};
struct Late {
  RuntimeContext* context = nullptr;
  ~Late() {
    if (context) context->Get<Journal>().lines->push_back("late");
  }
};

TEST(RuntimeContext, ValuesGoLastMadeFirst) {
  std::vector<std::string> lines;
  {
    RuntimeContext context;
    // Journal must be made first. It then goes last and is still there when the destructors of
    // Late and Early, in that order, write through it.
    context.Get<Journal>().lines = &lines;
    context.Get<Early>().context = &context;
    context.Get<Late>().context = &context;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"late", "early"}));
}

// The runtime's objects go before its context: a component may still reach it on its way out.
struct Leaving {
  std::vector<std::string>* lines = nullptr;
  // There is no null check here, so lines must be set before the context is destroyed.
  ~Leaving() { lines->push_back("context"); }
};
class ReachesTheContextOnItsWayOut : public engine::Component {
 public:
  ~ReachesTheContextOnItsWayOut() override {
    // Had the context gone first, this would reach for a value already destroyed.
    Leaving& leaving = runtime().context().Get<Leaving>();
    leaving.lines->push_back("component");
  }
};

TEST(RuntimeContext, OutlivesTheRuntimesObjectsAndIsNewWithEachRuntime) {
  std::vector<std::string> lines;
  {
    Runtime runtime;
    runtime.context().Get<Leaving>().lines = &lines;
    runtime.context().Get<Counter>().value = 5;
    // The component is left in place at the end of the scope, so it is the runtime's own
    // destruction that removes it.
    runtime.CreateObject("Leaver").AddComponent<ReachesTheContextOnItsWayOut>();
    runtime.RunFrames(1);
    Runtime beside;
    // The first runtime's Counter holds 5 by now, so a shared context would show here.
    EXPECT_EQ(beside.context().Get<Counter>().value, 0) << "a second runtime starts afresh";
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"component", "context"}));
}

}  // namespace
