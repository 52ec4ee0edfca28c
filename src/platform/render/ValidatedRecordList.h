#pragma once
#include <vector>

#include "platform/core/FieldCodec.h"

namespace lancers {

// The codec of a list of records that checks each record after reading it, with the record's
// own path still pushed, so a problem names the exact member ("clips/1/duration") rather than
// the whole list. R provides
//   static void Validate(const std::vector<R>& list, size_t index, LoadContext& ctx);
// which sees the records read so far (to refuse duplicates) and fails through ctx.
// Use: template <> struct FieldCodec<std::vector<R>> : ValidatedRecordList<R> {};
template <class R>
struct ValidatedRecordList {
  static void Read(const Json& j, std::vector<R>& v, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, found " + JsonTypeName(j));
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Segment seg(ctx, i);
      FieldCodec<R>::Read(j[i], v[i], ctx);
      R::Validate(v, i, ctx);
    }
  }
  static Json Write(const std::vector<R>& v, const SaveContext& save) {
    Json out = Json::array();
    for (const R& r : v) out.push_back(FieldCodec<R>::Write(r, save));
    return out;
  }
  static void Copy(const std::vector<R>& from, std::vector<R>& to, const CloneContext& clone) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldCodec<R>::Copy(from[i], to[i], clone);
  }
};

}  // namespace lancers
