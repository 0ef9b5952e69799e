// Runs scripts in JavaScriptCore, the engine the editor's web view uses, outside
// any window: each file given is evaluated in order in one context, then the
// text after -e. The context has hostNow() and hostCpuNow() (milliseconds of a
// steady clock and of the process's processor time, its compiler and collector
// threads included), hostPrint(text) (a line on standard output) and
// hostSleep(ms), so a bench can time its own steps and hand back what it
// found. With
// --profile FILE, the engine's sampling profiler runs throughout and its
// samples are written to FILE as JSON ({ sources, samples }: the scripts in the
// order they ran, and the profiler's traces). Exits 1 on the first uncaught
// exception.
#include <JavaScriptCore/JavaScript.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The sampling profiler of the library's own inspector, exported beside its
// public interface.
extern "C" {
bool JSContextGroupEnableSamplingProfiler(JSContextGroupRef group);
JSStringRef JSContextGroupTakeSamplesFromSamplingProfiler(JSContextGroupRef group);
}

namespace {

struct ContextRelease {
  void operator()(JSGlobalContextRef context) const { JSGlobalContextRelease(context); }
};
struct StringRelease {
  void operator()(JSStringRef text) const { JSStringRelease(text); }
};
using ContextPtr = std::unique_ptr<std::remove_pointer_t<JSGlobalContextRef>, ContextRelease>;
using StringPtr = std::unique_ptr<std::remove_pointer_t<JSStringRef>, StringRelease>;

StringPtr make_string(const std::string& text) {
  return StringPtr(JSStringCreateWithUTF8CString(text.c_str()));
}

std::string utf8_of(JSStringRef text) {
  std::string out(JSStringGetMaximumUTF8CStringSize(text), '\0');
  out.resize(JSStringGetUTF8CString(text, out.data(), out.size()) - 1);
  return out;
}

std::string text_of(JSContextRef context, JSValueRef value) {
  StringPtr text(JSValueToStringCopy(context, value, nullptr));
  return text ? utf8_of(text.get()) : std::string();
}

JSValueRef host_now(JSContextRef context, JSObjectRef, JSObjectRef, size_t, const JSValueRef[],
                    JSValueRef*) {
  using Clock = std::chrono::steady_clock;
  return JSValueMakeNumber(
      context, std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
}

JSValueRef host_cpu_now(JSContextRef context, JSObjectRef, JSObjectRef, size_t, const JSValueRef[],
                        JSValueRef*) {
  timespec spent{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  return JSValueMakeNumber(
      context, static_cast<double>(spent.tv_sec) * 1e3 + static_cast<double>(spent.tv_nsec) / 1e6);
}

JSValueRef host_print(JSContextRef context, JSObjectRef, JSObjectRef, size_t count,
                      const JSValueRef arguments[], JSValueRef*) {
  const std::string line = count > 0 ? text_of(context, arguments[0]) : std::string();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return JSValueMakeUndefined(context);
}

JSValueRef host_sleep(JSContextRef context, JSObjectRef, JSObjectRef, size_t count,
                      const JSValueRef arguments[], JSValueRef*) {
  const double ms = count > 0 ? JSValueToNumber(context, arguments[0], nullptr) : 0;
  if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
  return JSValueMakeUndefined(context);
}

void define(JSGlobalContextRef context, const char* name, JSObjectCallAsFunctionCallback call) {
  StringPtr key = make_string(name);
  JSObjectSetProperty(context, JSContextGetGlobalObject(context), key.get(),
                      JSObjectMakeFunctionWithCallback(context, key.get(), call),
                      kJSPropertyAttributeNone, nullptr);
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Evaluates one script; on an exception prints where and why and answers false.
bool evaluate(JSGlobalContextRef context, const std::string& code, const std::string& source) {
  StringPtr script = make_string(code);
  StringPtr url = make_string(source);
  JSValueRef exception = nullptr;
  JSEvaluateScript(context, script.get(), nullptr, url.get(), 1, &exception);
  if (exception == nullptr) return true;
  JSObjectRef error = JSValueToObject(context, exception, nullptr);
  StringPtr stack_name = make_string("stack");
  const std::string stack =
      error ? text_of(context, JSObjectGetProperty(context, error, stack_name.get(), nullptr)) : "";
  std::fprintf(stderr, "%s: %s\n%s\n", source.c_str(), text_of(context, exception).c_str(),
               stack.c_str());
  return false;
}

std::string json_text(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool write_profile(JSGlobalContextRef context, const std::vector<std::string>& sources,
                   const std::string& path) {
  StringPtr samples(JSContextGroupTakeSamplesFromSamplingProfiler(JSContextGetGroup(context)));
  std::ofstream out(path, std::ios::binary);
  if (!samples || !out) return false;
  out << "{\"sources\":[";
  for (size_t i = 0; i < sources.size(); ++i) out << (i ? "," : "") << json_text(sources[i]);
  out << "],\"samples\":" << utf8_of(samples.get()) << "}";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  ContextPtr context(JSGlobalContextCreate(nullptr));
  define(context.get(), "hostNow", host_now);
  define(context.get(), "hostCpuNow", host_cpu_now);
  define(context.get(), "hostPrint", host_print);
  define(context.get(), "hostSleep", host_sleep);
  std::string profile;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--profile" && has_value) {
      profile = argv[++i];
      JSContextGroupEnableSamplingProfiler(JSContextGetGroup(context.get()));
    } else if (argument == "-e" && has_value) {
      sources.emplace_back("command-line");
      if (!evaluate(context.get(), argv[++i], sources.back())) return 1;
    } else if (const std::optional<std::string> code = read_file(argument)) {
      sources.push_back(argument);
      if (!evaluate(context.get(), *code, argument)) return 1;
    } else {
      std::fprintf(stderr, "cannot read %s\n", argument.c_str());
      return 1;
    }
  }
  if (!profile.empty() && !write_profile(context.get(), sources, profile)) {
    std::fprintf(stderr, "cannot write the profile to %s\n", profile.c_str());
    return 1;
  }
  return 0;
}
