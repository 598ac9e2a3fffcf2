#pragma once
// Clip fields in the class tables, by clip name.
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetFields.h"

namespace engine {

template <>
struct FieldCodec<const AudioClip*> : NamedAssetCodec<AudioClip, AudioClipLibrary> {};
template <>
struct FieldCodec<std::vector<const AudioClip*>> : NamedAssetListCodec<AudioClip, AudioClipLibrary> {};

}  // namespace engine
