/*
 * Lets unique_ptr own GLib objects and strings, with the release function fixed in the type.
 */
#pragma once

#include <gio/gio.h>
#include <memory>
#include <vector>

namespace quelmar::platform {

template <auto Release>
struct ReleasedBy {
    template <typename Value>
    void operator()(Value* value) const {
        Release(value);
    }
};

template <typename Object>
using ObjectPointer = std::unique_ptr<Object, ReleasedBy<g_object_unref>>;

using StringPointer = std::unique_ptr<char, ReleasedBy<g_free>>;

/// Takes over a list and the objects in it.
template <typename Object>
std::vector<ObjectPointer<Object>> takeObjects(GList* list) {
    std::vector<ObjectPointer<Object>> objects;
    for (const auto* link = list; link != nullptr; link = link->next)
        objects.emplace_back(static_cast<Object*>(link->data));
    // Frees just the links. The references that they held now belong to the vector's pointers,
    // which give them up one by one.
    g_list_free(list);
    return objects;
}

} // namespace quelmar::platform
