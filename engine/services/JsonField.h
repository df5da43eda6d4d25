#pragma once

namespace engine {

// One serialisable field of a record: its JSON member name and the member it maps to. A record lists its
// fields, in declaration order, in a static JsonFields() returning a tuple of these:
//   static constexpr auto JsonFields() {
//       return std::tuple{engine::JsonField{"coins", &User::coins}, engine::JsonField{"level",
//       &User::level}};
//   }
template <class Record, class Member>
struct JsonField {
    const char* name;
    Member Record::*member;
};

template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

}  // namespace engine
