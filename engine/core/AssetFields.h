#pragma once
// Fields that point at named assets (clips, controllers) travel through the class tables as the
// asset's name, lists of them as lists of names, so scene data and the script driver can set and
// read them by name. An asset kind opts in with
//   template <> struct FieldCodec<const Asset*> : NamedAssetCodec<Asset, AssetLibrary> {};
// where AssetLibrary::Get().Find(name) returns the asset or null (and logs).
#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"

namespace engine {

template <class Asset, class Library>
struct NamedAssetCodec {
    static Value Encode(const Asset* a) { return a ? a->name : std::string(); }
    /// An empty name clears the field; an unknown one is refused.
    [[nodiscard]] static bool Decode(const Value& v, const Asset*& out) {
        const auto* name = std::get_if<std::string>(&v);
        if (!name) return false;
        if (name->empty()) return out = nullptr, true;
        const Asset* a = Library::Get().Find(*name);
        if (a) out = a;
        return a != nullptr;
    }
};

template <class Asset, class Library>
struct NamedAssetListCodec {
    static Value Encode(const std::vector<const Asset*>& list) {
        StringList names;
        names.reserve(list.size());
        for (const Asset* a : list) names.push_back(a ? a->name : std::string());
        return names;
    }
    /// All or nothing: one unknown name leaves the list as it was.
    [[nodiscard]] static bool Decode(const Value& v, std::vector<const Asset*>& out) {
        const auto* names = std::get_if<StringList>(&v);
        if (!names) return false;
        std::vector<const Asset*> list(names->size(), nullptr);
        for (size_t i = 0; i < names->size(); ++i)
            if (!NamedAssetCodec<Asset, Library>::Decode(Value((*names)[i]), list[i])) return false;
        out = std::move(list);
        return true;
    }
};

}  // namespace engine
