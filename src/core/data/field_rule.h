#pragma once
// A check that a field's loaded value means something, for fields whose type alone allows
// nonsense: a size of zero, a rate of 0 that a behaviour divides by, a count that would
// allocate without end. A value the rule refuses is a load error naming the field and what
// was expected. Registered with ClassBuilder::field or ::property next to the field.
namespace bm {

template <class F>
struct FieldRule {
    bool (*accepts)(const F&);
    const char* expected;
};

}  // namespace bm
