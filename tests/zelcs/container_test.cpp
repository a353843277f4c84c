/*
 * Exercises parseContainer with a container filled through reflection and with encodings assembled
 * byte by byte. The first must come back unchanged; the others probe damage, nesting depth, total
 * size and the number of fields. Limits are tested on both sides, with the largest input accepted
 * and the next one refused, so a shift by one shows up. Small helpers repeat fields or wrap them
 * deep inside a room.
 */
#include "container.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <set>

#include "support/container_builder.h"

namespace orv::test {
namespace {

namespace pb = google::protobuf;
using zel::pb::zcc::Zelcs;

bool parses(const Bytes& bytes) {
    Zelcs container;
    return parseContainer(bytes, container);
}

Bytes repeated(const Bytes& bytes, std::size_t times) {
    Bytes result(bytes.size() * times);
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = bytes[i % bytes.size()];
    return result;
}

/// The fields as those of a room's coefficient table, which takes three more to reach.
Bytes inTable(const Bytes& fields) { return lengthField(3, lengthField(3, lengthField(11, fields))); }

/// Gives every field a value, all the way down, and notes the types of message on the way.
void fill(pb::Message& message, std::set<const pb::Descriptor*>& types) {
    const pb::Descriptor* type = message.GetDescriptor();
    const pb::Reflection* access = message.GetReflection();
    types.insert(type);
    for (int i = 0; i < type->field_count(); ++i) {
        const pb::FieldDescriptor* field = type->field(i);
        // Reflection accepts Add for repeated fields and Set for singular ones. The two have the
        // same signature for a given type, so one can be chosen at run time.
        const auto give = [&](auto add, auto set, auto value) {
            (access->*(field->is_repeated() ? add : set))(&message, field, value);
        };
        using R = pb::Reflection;
        switch (field->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: give(&R::AddInt32, &R::SetInt32, -70000 * i); break;
        case pb::FieldDescriptor::CPPTYPE_UINT32: give(&R::AddUInt32, &R::SetUInt32, 0xfffffff0 + i); break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT: give(&R::AddFloat, &R::SetFloat, 0.7f); break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: give(&R::AddDouble, &R::SetDouble, 0.1); break;
        case pb::FieldDescriptor::CPPTYPE_BOOL: give(&R::AddBool, &R::SetBool, true); break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            // The byte 0xff never occurs in valid UTF-8, so the round trip also shows that texts
            // are not rejected or altered for their encoding.
            give(&R::AddString, &R::SetString, "\xff" + field->name());
            break;
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            // Picks by position, not by number, so an enum needs at least two declared values.
            give(&R::AddEnum, &R::SetEnum, field->enum_type()->value(1));
            break;
        default:
            // Ends because no message of the schema contains itself.
            fill(field->is_repeated() ? *access->AddMessage(&message, field)
                                      : *access->MutableMessage(&message, field),
                 types);
        }
    }
    // Adds an unrecognised group to each message, so the round trip covers unknown fields too. The
    // number 99 must stay unused by the schema.
    access->MutableUnknownFields(&message)->AddGroup(99)->AddFixed32(1, 7);
}

void collectImports(const pb::FileDescriptor* file, std::set<const pb::FileDescriptor*>& files) {
    files.insert(file);
    for (int i = 0; i < file->dependency_count(); ++i) collectImports(file->dependency(i), files);
}

TEST(Container, OneThatUsesEveryMessageOfAllThirtyFilesSurvivesARoundTrip) {
    Zelcs original;
    std::set<const pb::Descriptor*> used;
    fill(original, used);

    std::set<const pb::FileDescriptor*> files;
    collectImports(Zelcs::descriptor()->file(), files);
    EXPECT_EQ(files.size(), 30u);
    for (const pb::FileDescriptor* file : files) {
        // Lists the top-level messages of a file; nested ones are not checked here. A message that
        // the container cannot reach fails the test.
        for (int i = 0; i < file->message_type_count(); ++i) {
            EXPECT_TRUE(used.contains(file->message_type(i))) << file->message_type(i)->full_name();
        }
    }

    const std::string encoding = original.SerializeAsString();
    Zelcs parsed;
    ASSERT_TRUE(parseContainer(Bytes(encoding.begin(), encoding.end()), parsed));
    EXPECT_TRUE(parsed.SerializeAsString() == encoding);
}

TEST(Container, DamageAtAnyDepthFailsTheWhole) {
    // A key is the field number times 8 plus the wire type, so 0x7b opens a group of field 15 and
    // 0x7c closes it. Protobuf's default recursion limit is 100, hence 100 levels pass and 101
    // fail.
    const auto nestedGroups = [](int depth) { return Bytes(depth, 0x7b) + Bytes(depth, 0x7c); };
    EXPECT_TRUE(parses({}));
    EXPECT_TRUE(parses({0x1a, 0x00}));
    EXPECT_TRUE(parses(nestedGroups(100)));

    // In "length past its message" the inner field claims two bytes where its message has none
    // left. The input does go on for two bytes, so only the enclosing limit can reveal the damage.
    const std::pair<const char*, Bytes> cases[] = {
        {"key 0", {0x00}},
        {"stray end of a group", {0x7c}},
        {"open group", {0x7b}},
        {"wire type 7", {0x0f, 0x00}},
        {"cut number", {0x78, 0x80}},
        {"length past the end", {0x1a, 0x05, 0x08, 0x01}},
        {"length past its message", {0x1a, 0x02, 0x1a, 0x02, 0x20, 0x01}},
        {"cut coefficient", inTable(lengthField(4, {0x02, 0x80}))},
        {"in a profile", container({}) + lengthField(1, lengthField(7, {0x00}))},
        {"too deep", nestedGroups(101)},
        {"far too deep", nestedGroups(500000)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(parses(bytes)) << what;
}

TEST(Container, MustStayBelow64MiB) {
    const auto ofSize = [](std::size_t size) {
        // One key byte, four bytes of length and size - 5 bytes of text add up to the size asked
        // for. The length takes four bytes for both sizes used below.
        Bytes bytes = Bytes{0x7a} + varint(size - 5);  // One unrecognised text.
        bytes.resize(size);
        return bytes;
    };
    EXPECT_TRUE(parses(ofSize(67108863)));
    EXPECT_FALSE(parses(ofSize(67108864)));
}

TEST(Container, FieldsThatEachCostAnObjectAreLimited) {
    // The three enclosing fields count as well, so subtracting 3 lands exactly on the limit.
    EXPECT_TRUE(parses(inTable(repeated(varintField(15, 1), kMaxContainerFields - 3))));

    // Each case goes over by one, counting the enclosing fields or the start of the group where
    // there is one. The last goes over by three.
    const std::pair<const char*, Bytes> cases[] = {
        {"unrecognised numbers", inTable(repeated(varintField(15, 1), kMaxContainerFields - 2))},
        {"empty models", repeated({0x1a, 0x00}, kMaxContainerFields + 1)},
        {"empty texts in a profile", lengthField(1, repeated({0x5a, 0x00}, kMaxContainerFields))},
        {"inside a group", Bytes{0x7b} + repeated({0x20, 0x01}, kMaxContainerFields) + Bytes{0x7c}},
        {"coefficients of the wrong wire type", inTable(repeated(varintField(5, 1), kMaxContainerFields))},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(parses(bytes)) << what;
}

TEST(Container, CoefficientsDoNotCountAsFieldsPackedOrNot) {
    constexpr int kMany = kMaxContainerFields + 1;
    Zelcs parsed;
    // Each byte of value 2 is a whole coefficient in the packed list; the second half gives every
    // coefficient its own key. Both forms append to one list, and just the three enclosing fields
    // count towards the limit.
    ASSERT_TRUE(parseContainer(inTable(lengthField(4, Bytes(kMany, 2)) + repeated(varintField(4, 2), kMany)),
                               parsed));
    EXPECT_EQ(parsed.model(0).rooms(0).coefftables(0).coeff_16_size(), 2 * kMany);
}

}  // namespace
}  // namespace orv::test
