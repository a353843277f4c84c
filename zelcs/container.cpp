#include "container.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format.h>

namespace orv {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormat;
using Wire = google::protobuf::internal::WireFormatLite;

/// The runtime builds each descriptor when it is first asked for, and does not survive running out of
/// memory while it does. So all of them are asked for as the library loads.
const Descriptor* withAllDescriptors(const Descriptor* type) {
    for (int i = 0; type && i < type->field_count(); ++i) withAllDescriptors(type->field(i)->message_type());
    return type;
}

const Descriptor* const g_containerType = withAllDescriptors(zel::pb::zcc::Zelcs::descriptor());

/// Walks an encoding the way the parser will, building nothing, and gives up at the field limit.
class FieldCounter {
public:
    explicit FieldCounter(std::span<const std::uint8_t> bytes)
        : m_input(bytes.data(), static_cast<int>(bytes.size())) {}

    /// Walks to the end of the enclosing length, or of a group to its `endTag`. Groups are never
    /// part of the schema, so they have no `type`.
    bool walk(const Descriptor* type, std::uint32_t endTag = 0) {
        while (m_input.BytesUntilLimit() > 0) {
            const std::uint32_t tag = m_input.ReadTag();
            if (tag == 0) return false;
            if (tag == endTag) return true;
            if (!walkField(type, tag)) return false;
        }
        return endTag == 0;
    }

private:
    /// Such values go into a plain array. Under any other wire type they would be kept one by one,
    /// as unrecognised fields. So would the undeclared values in a list of enums; the schema has none.
    static bool joinsNumberList(const FieldDescriptor* field, Wire::WireType wireType) {
        return field && field->is_packable() &&
               (wireType == Wire::WIRETYPE_LENGTH_DELIMITED ||
                wireType == WireFormat::WireTypeForFieldType(field->type()));
    }

    bool walkField(const Descriptor* type, std::uint32_t tag) {
        const int number = Wire::GetTagFieldNumber(tag);
        const Wire::WireType wireType = Wire::GetTagWireType(tag);
        const FieldDescriptor* field = type ? type->FindFieldByNumber(number) : nullptr;
        if (!joinsNumberList(field, wireType) && ++m_fields > kMaxContainerFields) return false;

        if (wireType == Wire::WIRETYPE_START_GROUP) return walkGroup(number);
        if (wireType == Wire::WIRETYPE_LENGTH_DELIMITED && field && field->message_type()) {
            return walkMessage(field->message_type());
        }
        return Wire::SkipField(&m_input, tag);
    }

    /// No message of the schema contains itself, so only groups can nest without bound.
    bool walkGroup(int number) {
        if (!m_input.IncrementRecursionDepth()) return false;
        const bool wellFormed = walk(nullptr, Wire::MakeTag(number, Wire::WIRETYPE_END_GROUP));
        m_input.DecrementRecursionDepth();
        return wellFormed;
    }

    bool walkMessage(const Descriptor* type) {
        int length = 0;
        if (!m_input.ReadVarintSizeAsInt(&length) || length > m_input.BytesUntilLimit()) return false;
        const auto outerLimit = m_input.PushLimit(length);
        const bool wellFormed = walk(type);
        m_input.PopLimit(outerLimit);
        return wellFormed;
    }

    google::protobuf::io::CodedInputStream m_input;
    int m_fields = 0;
};

}  // namespace

bool parseContainer(std::span<const std::uint8_t> bytes, zel::pb::zcc::Zelcs& container) {
    return bytes.size() <= kMaxContainerBytes && FieldCounter(bytes).walk(g_containerType) &&
           container.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace orv
