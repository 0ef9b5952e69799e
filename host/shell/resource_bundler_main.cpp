// Build tool: compresses the page files with brotli into a generated C++
// source, and records the SHA-256 hashes of every inline page script and of
// the host's own page scripts for the content security policy.
//
// usage: resource_bundler OUTPUT ROOT --serve DIR... --host-script FILE... --window-icon PNG...
#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string compress(const std::string& data) {
  std::string output(BrotliEncoderMaxCompressedSize(data.size()), '\0');
  std::size_t size = output.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             data.size(), reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                             reinterpret_cast<std::uint8_t*>(output.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  output.resize(size);
  return output;
}

std::string csp_hash(const std::string& script) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(script.data(), script.size(), digest, &length, EVP_sha256(), nullptr);
  std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                      static_cast<int>(length));
  encoded.resize(static_cast<std::size_t>(written));
  return "'sha256-" + encoded + "'";
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The exact text of every <script> element without a src attribute.
std::vector<std::string> inline_scripts(const std::string& html) {
  std::vector<std::string> scripts;
  const std::string folded = lower(html);
  std::size_t at = 0;
  while ((at = folded.find("<script", at)) != std::string::npos) {
    const auto tag_end = folded.find('>', at);
    if (tag_end == std::string::npos) break;
    const auto close = folded.find("</script", tag_end);
    if (close == std::string::npos) break;
    const std::string tag = folded.substr(at, tag_end - at);
    if (tag.find(" src=") == std::string::npos && tag.find("\tsrc=") == std::string::npos &&
        tag.find("\nsrc=") == std::string::npos) {
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    at = close;
  }
  return scripts;
}

std::string mime_type(const fs::path& path) {
  static const std::map<std::string, std::string> kTypes{
      {".html", "text/html"},        {".js", "text/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".svg", "image/svg+xml"},  {".png", "image/png"},
      {".jpg", "image/jpeg"},        {".webp", "image/webp"},    {".woff2", "font/woff2"},
      {".txt", "text/plain"},        {".ico", "image/x-icon"},   {".mp3", "audio/mpeg"}};
  const auto it = kTypes.find(lower(path.extension().string()));
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

std::string cpp_string(const std::string& text) {
  std::ostringstream out;
  out << "R\"vemra__(" << text << ")vemra__\"";
  return out.str();
}

void write_bytes(std::ostream& out, const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
    if (i % 32 == 31) out << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) {
    std::cerr << "usage: resource_bundler OUTPUT ROOT --serve DIR... --host-script FILE... "
                 "--window-icon PNG...\n";
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path root = argv[2];
  std::vector<std::string> served_dirs;
  std::vector<std::string> host_scripts;
  std::vector<std::string> window_icons;
  std::vector<std::string>* current = nullptr;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--serve") {
      current = &served_dirs;
    } else if (arg == "--host-script") {
      current = &host_scripts;
    } else if (arg == "--window-icon") {
      current = &window_icons;
    } else if (current) {
      current->push_back(arg);
    }
  }

  std::map<std::string, fs::path> files;  // sorted by resource path
  for (const auto& dir : served_dirs) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file()) continue;
      files.emplace(fs::relative(entry.path(), root).generic_string(), entry.path());
    }
  }

  std::vector<std::string> hashes;
  std::ostringstream code;
  code << "// Generated by resource_bundler. Do not edit.\n"
       << "#include \"host/shell/resource_table.h\"\n#include \"host/shell/host_scripts.h\"\n"
       << "namespace vemra::shell {\nnamespace {\n";
  std::size_t index = 0;
  for (const auto& [name, path] : files) {
    const std::string data = read_file(path);
    if (path.extension() == ".html") {
      for (const auto& script : inline_scripts(data)) hashes.push_back(csp_hash(script));
    }
    code << "const std::uint8_t kData" << index++ << "[] = {\n";
    write_bytes(code, compress(data));
    code << "};\n";
  }
  code << "const EmbeddedResource kResources[] = {\n";
  index = 0;
  for (const auto& [name, path] : files) {
    code << "  {\"" << name << "\", \"" << mime_type(path) << "\", kData" << index << ", "
         << fs::file_size(path) << "},\n";
    ++index;
  }
  code << "};\n";
  code << "const HostScript kHostScripts[] = {\n";
  for (const auto& script : host_scripts) {
    const std::string source = read_file(root / script);
    hashes.push_back(csp_hash(source));
    code << "  {\"" << fs::path(script).filename().string() << "\", " << cpp_string(source)
         << "},\n";
  }
  code << "};\n";
  for (std::size_t i = 0; i < window_icons.size(); ++i) {
    code << "const std::uint8_t kIcon" << i << "[] = {\n";
    write_bytes(code, read_file(root / window_icons[i]));
    code << "};\n";
  }
  code << "const std::span<const std::uint8_t> kWindowIcons[] = {\n";
  for (std::size_t i = 0; i < window_icons.size(); ++i) code << "  kIcon" << i << ",\n";
  code << "};\n";
  std::sort(hashes.begin(), hashes.end());
  hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
  code << "const std::string_view kScriptHashes[] = {\n";
  for (const auto& hash : hashes) code << "  \"" << hash << "\",\n";
  code << "};\n}  // namespace\n\n"
       << "ResourceTable compiled_in_resources() { return ResourceTable(kResources, "
          "kScriptHashes); }\n"
       << "std::span<const HostScript> compiled_in_host_scripts() { return kHostScripts; }\n"
       << "std::span<const std::span<const std::uint8_t>> compiled_in_window_icons() {\n"
       << "  return kWindowIcons;\n}\n"
       << "}  // namespace vemra::shell\n";

  const fs::path temporary = output.string() + ".part";
  std::ofstream(temporary, std::ios::binary) << code.str();
  fs::rename(temporary, output);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "resource_bundler: " << error.what() << '\n';
  return 1;
}
