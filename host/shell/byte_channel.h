#pragma once

// What the shell's web-process extension and the window say to each other to
// move bytes between the page's bridge and the host as memory files.
namespace vemra::shell {

// The folder beside the program that holds the extension, and nothing else
// (the web view loads every library in it), and the extension's file there.
inline constexpr const char* kExtensionFolder = "vemra-web-extension";
inline constexpr const char* kExtensionLibrary = "libvemra-byte-channel.so";
// The global under which the extension hands its functions to our page's top
// frame; the bridge takes them at start-up and removes the global.
inline constexpr const char* kByteChannelGlobal = "__vemraByteChannel";

// Extension → window: (channel key, name) asks for a byte reply.
inline constexpr const char* kFetchBytes = "vemra.fetch-bytes";
// Extension → window: (channel key, length) with one sealed memory file of
// that length; the window keeps the bytes for the call that names them.
inline constexpr const char* kSendBytes = "vemra.send-bytes";
// Window → extension: the reply's bytes in one sealed memory file.
inline constexpr const char* kBytesFollow = "vemra.bytes";
// Window → extension: (name) under which the sent bytes are kept.
inline constexpr const char* kBytesKept = "vemra.bytes-kept";
// Window → extension: (text) why the request was refused.
inline constexpr const char* kBytesRefused = "vemra.bytes-refused";

}  // namespace vemra::shell
