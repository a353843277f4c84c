// A controls record as tables, with one row for each word. A row says where the stage that plays the
// word keeps it, which is what is read back, and how the word gets there: stored as it is, as a switch,
// within a range, or handed to the stage's setter. Applying walks the rows in order and stops at the
// first refusal; reading walks the same rows.
//
// A table is a tuple of rows, and a row may hold a whole group with a table of its own. Stages are
// passed as pointers. Where a stage keeps a word is a member pointer, a `path` of them through the
// stage's pointers, or a function of the stage that gives the word back.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>

#include "orv_common/steps.h"

namespace orv {

/// Follows the pointers that lead from a stage to one of its parts' fields.
template <class... Members>
struct Path {
    std::tuple<Members...> members;

    template <class Stage>
    auto& operator()(Stage* stage) const {
        return std::apply(
            [&](auto... member) -> auto& { return follow(stage, member...); }, members);
    }

private:
    template <class Object, class Member, class... Rest>
    static auto& follow(Object* object, Member member, Rest... rest) {
        if constexpr (sizeof...(Rest) == 0) {
            return object->*member;
        } else {
            return follow(object->*member, rest...);
        }
    }
};

template <class... Members>
constexpr Path<Members...> path(Members... members) {
    return {{members...}};
}

/// Stops at the first refusal, and gives it.
template <class Rows, class Stage, class Group>
DspStatus applyRows(const Rows& rows, Stage* stage, const Group& group);

template <class Rows, class Stage, class Group>
void readRows(const Rows& rows, const Stage* stage, Group& group);

namespace rows {

struct Store {
    template <class Stage, class Place, class T>
    DspStatus apply(Stage* stage, const Place& place, const T& value) const {
        std::invoke(place, stage) = value;
        return kDspOk;
    }
};

struct Switch {
    template <class Stage, class Place>
    DspStatus apply(Stage* stage, const Place& place, std::int32_t value) const {
        std::invoke(place, stage) = value != 0;
        return kDspOk;
    }
};

template <class T>
struct InRange {
    T low, high;

    bool operator()(T value) const { return inRange(value, low, high); }
};

template <class Accepts>
struct StoreIf {
    Accepts accepts;

    template <class Stage, class Place, class T>
    DspStatus apply(Stage* stage, const Place& place, const T& value) const {
        if (!accepts(value)) return kDspOutOfRange;
        std::invoke(place, stage) = value;
        return kDspOk;
    }
};

/// A setter without a result cannot refuse.
template <class Setter>
struct Through {
    Setter setter;

    template <class Stage, class Place, class T>
    DspStatus apply(Stage* stage, const Place& /*place*/, const T& value) const {
        return Steps().call(setter, stage, value);
    }
};

template <class Group, class Word, class Place, class Rule>
struct WordRow {
    Word Group::*word;
    Place place;
    Rule rule;

    template <class Stage>
    DspStatus apply(Stage* stage, const Group& group) const {
        return rule.apply(stage, place, group.*word);
    }
    template <class Stage>
    void read(const Stage* stage, Group& group) const {
        group.*word = std::invoke(place, stage);
    }
};

/// Two words that the stage takes in one call.
template <class Group, class First, class Second, class FirstPlace, class SecondPlace, class Setter>
struct PairRow {
    First Group::*first;
    FirstPlace firstPlace;
    Second Group::*second;
    SecondPlace secondPlace;
    Setter setter;

    template <class Stage>
    DspStatus apply(Stage* stage, const Group& group) const {
        return Steps().call(setter, stage, group.*first, group.*second);
    }
    template <class Stage>
    void read(const Stage* stage, Group& group) const {
        group.*first = std::invoke(firstPlace, stage);
        group.*second = std::invoke(secondPlace, stage);
    }
};

/// The elements of an array word, each within a range, into the place's elements from `offset` on, and
/// each followed by `after(stage, index)` with its index in the place once it is stored.
template <class Group, class T, std::size_t N, class Place, class After>
struct ElementsRow {
    std::array<T, N> Group::*word;
    Place place;
    T low, high;
    After after;
    std::size_t offset;

    template <class Stage>
    DspStatus apply(Stage* stage, const Group& group) const {
        for (std::size_t index = 0; index < N; ++index) {
            const T value = (group.*word)[index];
            if (!inRange(value, low, high)) return kDspOutOfRange;
            std::invoke(place, stage)[offset + index] = value;
            after(stage, static_cast<int>(offset + index));
        }
        return kDspOk;
    }
    template <class Stage>
    void read(const Stage* stage, Group& group) const {
        for (std::size_t index = 0; index < N; ++index) {
            (group.*word)[index] = std::invoke(place, stage)[offset + index];
        }
    }
};

/// The rows of a part of the stage, for the same group.
template <class Reach, class Rows>
struct ReachedRows {
    Reach reach;
    Rows rows;

    template <class Stage, class Group>
    DspStatus apply(Stage* stage, const Group& group) const {
        return applyRows(rows, std::invoke(reach, stage), group);
    }
    template <class Stage, class Group>
    void read(const Stage* stage, Group& group) const {
        readRows(rows, std::invoke(reach, stage), group);
    }
};

/// A group within the group, and the part of the stage that plays it.
template <class Group, class Part, class Reach, class Rows>
struct PartRow {
    Part Group::*part;
    Reach reach;
    Rows rows;

    template <class Stage>
    DspStatus apply(Stage* stage, const Group& group) const {
        return applyRows(rows, std::invoke(reach, stage), group.*part);
    }
    template <class Stage>
    void read(const Stage* stage, Group& group) const {
        readRows(rows, std::invoke(reach, stage), group.*part);
    }
};

/// A group within the group that has a setter of its own, and reads back through `reader(stage, part)`.
template <class Group, class Part, class Setter, class Reader>
struct SetPartRow {
    Part Group::*part;
    Setter setter;
    Reader reader;

    template <class Stage>
    DspStatus apply(Stage* stage, const Group& group) const {
        return Steps().call(setter, stage, &(group.*part));
    }
    template <class Stage>
    void read(const Stage* stage, Group& group) const {
        std::invoke(reader, stage, &(group.*part));
    }
};

/// Whatever the row answers, the walk goes on.
template <class Row>
struct Unexamined {
    Row row;

    template <class Stage, class Group>
    DspStatus apply(Stage* stage, const Group& group) const {
        row.apply(stage, group);
        return kDspOk;
    }
    template <class Stage, class Group>
    void read(const Stage* stage, Group& group) const {
        row.read(stage, group);
    }
};

}  // namespace rows

template <class Rows, class Stage, class Group>
DspStatus applyRows(const Rows& rows, Stage* stage, const Group& group) {
    return std::apply(
        [&](const auto&... row) {
            Steps steps;
            (steps.call([&] { return row.apply(stage, group); }), ...);
            return DspStatus(steps);
        },
        rows);
}

/// Each word into `first` and then into `second`, before the next word.
template <class Rows, class Stage, class Group>
DspStatus applyRowsToBoth(const Rows& rows, Stage* first, Stage* second, const Group& group) {
    return std::apply(
        [&](const auto&... row) {
            Steps steps;
            ((steps.call([&] { return row.apply(first, group); }),
              steps.call([&] { return row.apply(second, group); })),
             ...);
            return DspStatus(steps);
        },
        rows);
}

template <class Rows, class Stage, class Group>
void readRows(const Rows& rows, const Stage* stage, Group& group) {
    std::apply([&](const auto&... row) { (row.read(stage, group), ...); }, rows);
}

// The rows, by what they do with their word.

template <class Group, class T, class Place>
constexpr auto stored(T Group::*word, Place place) {
    return rows::WordRow<Group, T, Place, rows::Store>{word, place, {}};
}

/// Stores 1 for any value but 0.
template <class Group, class Place>
constexpr auto switched(std::int32_t Group::*word, Place place) {
    return rows::WordRow<Group, std::int32_t, Place, rows::Switch>{word, place, {}};
}

template <class Group, class T, class Place>
constexpr auto within(T Group::*word, Place place, std::type_identity_t<T> low,
                      std::type_identity_t<T> high) {
    return rows::WordRow<Group, T, Place, rows::StoreIf<rows::InRange<T>>>{word, place, {{low, high}}};
}

template <class Group, class Place>
constexpr auto level(float Group::*word, Place place) {
    return within(word, place, 0.0f, 1.0f);
}

template <class Group, class T, class Place, class Accepts>
constexpr auto storedIf(T Group::*word, Place place, Accepts accepts) {
    return rows::WordRow<Group, T, Place, rows::StoreIf<Accepts>>{word, place, {accepts}};
}

/// `setter(stage, value)`; `place` is only read.
template <class Group, class T, class Place, class Setter>
constexpr auto through(T Group::*word, Place place, Setter setter) {
    return rows::WordRow<Group, T, Place, rows::Through<Setter>>{word, place, {setter}};
}

/// `setter(stage, first, second)`.
template <class Group, class First, class Second, class FirstPlace, class SecondPlace, class Setter>
constexpr auto throughPair(First Group::*first, FirstPlace firstPlace, Second Group::*second,
                           SecondPlace secondPlace, Setter setter) {
    return rows::PairRow<Group, First, Second, FirstPlace, SecondPlace, Setter>{first, firstPlace, second,
                                                                                secondPlace, setter};
}

template <class Group, class T, std::size_t N, class Place, class After>
constexpr auto elementsWithin(std::array<T, N> Group::*word, Place place, std::type_identity_t<T> low,
                              std::type_identity_t<T> high, After after, std::size_t offset = 0) {
    return rows::ElementsRow<Group, T, N, Place, After>{word, place, low, high, after, offset};
}

/// `reach(stage)` is the part of the stage that `rows` are for.
template <class Reach, class Rows>
constexpr auto reaching(Reach reach, Rows rows) {
    return rows::ReachedRows<Reach, Rows>{reach, rows};
}

template <class Group, class Part, class Reach, class Rows>
constexpr auto part(Part Group::*part, Reach reach, Rows rows) {
    return rows::PartRow<Group, Part, Reach, Rows>{part, reach, rows};
}

/// `setter(stage, &part)` and `reader(stage, &part)`.
template <class Group, class Part, class Setter, class Reader>
constexpr auto partThrough(Part Group::*part, Setter setter, Reader reader) {
    return rows::SetPartRow<Group, Part, Setter, Reader>{part, setter, reader};
}

template <class Row>
constexpr auto unexamined(Row row) {
    return rows::Unexamined<Row>{row};
}

/// A value outside the range is passed over, and is no refusal.
template <class Group, class T, class Place>
constexpr auto keptWithin(T Group::*word, Place place, std::type_identity_t<T> low,
                          std::type_identity_t<T> high) {
    return unexamined(within(word, place, low, high));
}

}  // namespace orv
