// Build tool: compresses the page files with brotli into a generated C++
// source, and records the SHA-256 hashes of every inline page script and of
// the host's own page scripts for the content security policy.
//
// With --bundles, the part files that LIST names are joined into the scripts the
// page loads, served in their place and also written under DIR for the page tests;
// with --parts-from, each part's text is read from PARTS (the same path there:
// scripts/compact-page-scripts writes the parts without comments and indentation).
//
// usage: resource_bundler OUTPUT ROOT --serve DIR... --host-script FILE... --window-icon PNG...
//        [--bundles LIST DIR [--parts-from PARTS]]
#include "host/shell/page_bundles.h"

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

std::string mime_type(const std::string& name) {
  static const std::map<std::string, std::string> kTypes{
      {".html", "text/html"},        {".js", "text/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".svg", "image/svg+xml"},  {".png", "image/png"},
      {".jpg", "image/jpeg"},        {".webp", "image/webp"},    {".woff2", "font/woff2"},
      {".txt", "text/plain"},        {".ico", "image/x-icon"},   {".mp3", "audio/mpeg"}};
  const auto it = kTypes.find(lower(fs::path(name).extension().string()));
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

// Notes beside the page's files are not served.
bool served(const fs::path& path) {
  return path.extension() != ".md" && path.filename() != "page-bundles.txt";
}

void write_file(const fs::path& path, const std::string& data) {
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".part";
  std::ofstream(temporary, std::ios::binary) << data;
  fs::rename(temporary, path);
}

// Joins the listed parts into their bundles, which replace the parts among the
// resources. Every script a page loads must then be served, and every bundle loaded.
void bundle_page_scripts(const fs::path& root, const fs::path& list, const fs::path& out_dir,
                         const fs::path& parts_dir, std::map<std::string, std::string>& resources) {
  const auto bundles = vemra::shell::parse_page_bundles(read_file(root / list));
  if (!bundles) throw std::runtime_error(list.string() + ": " + bundles.error());
  for (const auto& bundle : *bundles) {
    const auto joined = vemra::shell::join_page_bundle(
        bundle, [&](const std::string& part) -> std::optional<std::string> {
          const auto it = resources.find(part);
          if (it == resources.end()) return std::nullopt;
          return parts_dir.empty() ? it->second : read_file(parts_dir / part);
        });
    if (!joined) throw std::runtime_error(list.string() + ": " + joined.error());
    for (const auto& part : bundle.parts) resources.erase(part);
    if (!resources.emplace(bundle.path, *joined).second) {
      throw std::runtime_error(bundle.path + " is a bundle and a file");
    }
    write_file(out_dir / bundle.path, *joined);
  }
  std::map<std::string, int> loads;
  for (const auto& bundle : *bundles) loads[bundle.path] = 0;
  for (const auto& [name, data] : resources) {
    if (fs::path(name).extension() != ".html") continue;
    for (const auto& script : vemra::shell::page_scripts(data)) {
      if (!script.src) continue;
      const auto target = (fs::path(name).parent_path() / *script.src).lexically_normal();
      if (!resources.contains(target.generic_string())) {
        throw std::runtime_error(name + " loads " + *script.src + ", which is not served");
      }
      if (loads.contains(target.generic_string())) ++loads[target.generic_string()];
    }
  }
  for (const auto& [bundle, count] : loads) {
    if (count != 1) {
      throw std::runtime_error(bundle + " is loaded " + std::to_string(count) +
                               " times by the pages; once is right");
    }
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 3) {
    std::cerr << "usage: resource_bundler OUTPUT ROOT --serve DIR... --host-script FILE... "
                 "--window-icon PNG... [--bundles LIST DIR [--parts-from PARTS]]\n";
    return 2;
  }
  const fs::path output = argv[1];
  const fs::path root = argv[2];
  std::vector<std::string> served_dirs;
  std::vector<std::string> host_scripts;
  std::vector<std::string> window_icons;
  fs::path bundle_list;
  fs::path bundle_dir;
  fs::path parts_dir;
  std::vector<std::string>* current = nullptr;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--serve") {
      current = &served_dirs;
    } else if (arg == "--host-script") {
      current = &host_scripts;
    } else if (arg == "--window-icon") {
      current = &window_icons;
    } else if (arg == "--bundles" && i + 2 < argc) {
      bundle_list = argv[++i];
      bundle_dir = argv[++i];
      current = nullptr;
    } else if (arg == "--parts-from" && i + 1 < argc) {
      parts_dir = argv[++i];
      current = nullptr;
    } else if (current) {
      current->push_back(arg);
    }
  }

  std::map<std::string, fs::path> files;  // sorted by resource path
  for (const auto& dir : served_dirs) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (!entry.is_regular_file() || !served(entry.path())) continue;
      files.emplace(fs::relative(entry.path(), root).generic_string(), entry.path());
    }
  }
  std::map<std::string, std::string> resources;  // resource path -> content
  for (const auto& [name, path] : files) resources.emplace(name, read_file(path));
  if (!bundle_list.empty()) {
    bundle_page_scripts(root, bundle_list, bundle_dir, parts_dir, resources);
  }

  std::vector<std::string> hashes;
  std::ostringstream code;
  code << "// Generated by resource_bundler. Do not edit.\n"
       << "#include \"host/shell/resource_table.h\"\n#include \"host/shell/host_scripts.h\"\n"
       << "namespace vemra::shell {\nnamespace {\n";
  std::size_t index = 0;
  for (const auto& [name, data] : resources) {
    if (fs::path(name).extension() == ".html") {
      for (const auto& script : vemra::shell::page_scripts(data)) {
        if (!script.src) hashes.push_back(csp_hash(script.text));
      }
    }
    code << "const std::uint8_t kData" << index++ << "[] = {\n";
    write_bytes(code, compress(data));
    code << "};\n";
  }
  code << "const EmbeddedResource kResources[] = {\n";
  index = 0;
  for (const auto& [name, data] : resources) {
    code << "  {\"" << name << "\", \"" << mime_type(name) << "\", kData" << index << ", "
         << data.size() << "},\n";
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

  write_file(output, code.str());
  return 0;
} catch (const std::exception& error) {
  std::cerr << "resource_bundler: " << error.what() << '\n';
  return 1;
}
