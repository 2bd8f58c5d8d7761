#pragma once

#include <QtGlobal>

#include <string_view>
#include <vector>

namespace kavorlent {

enum class PropertyType : quint8 { Text, Integer, Real, Boolean, DateTime };

// Slot width in the static part of a record.
constexpr int slotWidth(PropertyType type)
{
    switch (type) {
    case PropertyType::Text:
        return 3;
    case PropertyType::Boolean:
        return 1;
    default:
        return 8;
    }
}

struct PropertyInfo {
    std::string_view name;
    PropertyType type;
    bool optional; // may be empty
};

enum class IndexKind : quint8 { Hash, Value };

struct IndexInfo {
    std::string_view name;
    qint64 id;
    int propertyId;
    IndexKind kind;
    bool unique;
    bool replace;
    bool caseSensitive;
};

struct LinkInfo {
    std::string_view name;
    qint64 id;
    std::string_view target; // target collection name
    bool toMany;
    std::string_view backlinkOf; // empty for a forward link
};

// What the store needs to know of one collection.
struct CollectionInfo {
    std::string_view name;
    qint64 id;
    std::vector<PropertyInfo> properties; // by property id
    std::vector<IndexInfo> indexes;
    std::vector<LinkInfo> links; // in listLinks order
};

// The slot offset of each property id, followed by the static size.
using SlotOffsets = std::vector<int>;

} // namespace kavorlent
