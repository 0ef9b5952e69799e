/*
 * Ties GLib and GObject memory to C++ scope: a handle's deleter gives back what it holds with the
 * matching GLib call, so early returns release it too. The error slot does the same for a GError
 * that a C call fills in through a pointer.
 */
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <string>

namespace vemra::shell {

// Owning handles for GLib memory and GObject references.
struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};
struct GObjectDeleter {
  void operator()(gpointer object) const {
    // unique_ptr skips its deleter for null, so this check matters only for a direct call.
    if (object) g_object_unref(object);
  }
};
struct GErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
struct GBytesDeleter {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

struct GVariantDeleter {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

struct GUriDeleter {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
struct GHashTableDeleter {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};

using GCharPtr = std::unique_ptr<char, GFreeDeleter>;
using GUriPtr = std::unique_ptr<GUri, GUriDeleter>;
using GHashTablePtr = std::unique_ptr<GHashTable, GHashTableDeleter>;
using GErrorPtr = std::unique_ptr<GError, GErrorDeleter>;
using GBytesPtr = std::unique_ptr<GBytes, GBytesDeleter>;
using GVariantPtr = std::unique_ptr<GVariant, GVariantDeleter>;
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// Takes ownership of a GError filled through an out parameter.
class GErrorSlot {
 public:
  // GLib expects the pointer to be null when a call starts, so one slot can serve several calls in
  // turn only while none has failed.
  GError** out() { return &raw_; }
  explicit operator bool() const { return raw_ != nullptr; }
  std::string message() const { return raw_ ? raw_->message : std::string(); }
  ~GErrorSlot() {
    if (raw_) g_error_free(raw_);
  }

 private:
  GError* raw_ = nullptr;
};

}  // namespace vemra::shell
