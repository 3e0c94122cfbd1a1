#pragma once
// Declares a record's stored members once, in order, for the JSON writer and
// reader (engine/io/json_record.h). This header is light: a record's own header
// includes it, and only the files that read or write records pay for JSON.
//
//   struct Reward : Base {
//       int coins = 0;
//       std::string code;
//       std::map<int, int> lookup;   // not declared: never stored
//       ENG_FIELDS_BASE(Base, coins, code)
//   };
//
// The JSON key is the member's name. For a key that is not a valid C++ name,
// write the Fields member by hand: `template <class V> void Fields(V& v) { v("key", member); }`.

#define ENG_FIELDS_EXPAND(...)                                                                               \
    ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND4(...)                                                                              \
    ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND3(...)                                                                              \
    ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND2(...)                                                                              \
    ENG_FIELDS_EXPAND1(ENG_FIELDS_EXPAND1(ENG_FIELDS_EXPAND1(ENG_FIELDS_EXPAND1(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND1(...) __VA_ARGS__
#define ENG_FIELDS_PARENS ()
#define ENG_FIELDS_FOR_EACH(macro, ...) __VA_OPT__(ENG_FIELDS_EXPAND(ENG_FIELDS_STEP(macro, __VA_ARGS__)))
#define ENG_FIELDS_STEP(macro, a1, ...)                                                                      \
    macro(a1) __VA_OPT__(ENG_FIELDS_AGAIN ENG_FIELDS_PARENS(macro, __VA_ARGS__))
#define ENG_FIELDS_AGAIN() ENG_FIELDS_STEP
#define ENG_FIELDS_ONE(member) visitor(#member, member);

#define ENG_FIELDS(...)                                                                                      \
    template <class EngVisitor> void Fields(EngVisitor& visitor) {                                           \
        ENG_FIELDS_FOR_EACH(ENG_FIELDS_ONE, __VA_ARGS__)                                                     \
    }

#define ENG_FIELDS_BASE(Base, ...)                                                                           \
    template <class EngVisitor> void Fields(EngVisitor& visitor) {                                           \
        Base::Fields(visitor);                                                                               \
        ENG_FIELDS_FOR_EACH(ENG_FIELDS_ONE, __VA_ARGS__)                                                     \
    }
