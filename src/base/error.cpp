#include "base/error.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <mutex>
#include <unordered_map>

#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include "base/error_observer.h"
#include "base/log.h"
#include "base/state.h"

namespace {

constexpr int MAX_FRAMES = 32;

struct ErrorSink {
    static constexpr Scope scope = Scope::Process;
    ErrorHook hook;
    ErrorHook observer;
    bool reporting = false;
    TraceDetail detail = TraceDetail::Lines;
};

// Keeps the debug information open and each place it told, since reading it takes seconds: for the whole process,
// through every fresh start of its state, as the program's debug information stays the same while it runs. It holds
// nothing of the game.
struct Symbols {
    std::mutex telling;
    backward::TraceResolver resolver;
    std::unordered_map<void*, std::string> described;
};

// Never destroyed, so that exit has no order to get wrong.
Symbols& symbols() {
    static auto* const instance = new Symbols;
    return *instance;
}

std::vector<void*> currentFrames() {
    std::vector<void*> frames(MAX_FRAMES);
    frames.resize(backtrace(frames.data(), MAX_FRAMES));
    return frames;
}

std::string describePlace(const backward::ResolvedTrace::SourceLoc& place, const std::string& function) {
    return fmt::format("\t{}:{}: in {:.160}\n", place.filename, place.line, function);
}

// A call that the optimiser inlined is still told as a frame of its own, innermost first.
std::string resolveFrame(backward::TraceResolver& resolver, void* returnAddress) {
    const backward::Trace call(static_cast<char*>(returnAddress) - 1, 0);
    const auto frame = resolver.resolve(backward::ResolvedTrace(call));
    backward::ResolvedTrace::SourceLoc place = frame.source;
    std::string lines;
    for (const auto& caller : frame.inliners) {  // the inlined function, and where its caller called it
        lines += describePlace(place, caller.function);
        place = caller;
    }
    if (place.filename.empty()) place.filename = frame.object_filename;
    return lines + describePlace(place, frame.object_function.empty() ? place.function : frame.object_function);
}

std::string describeLine(void* returnAddress) {
    Symbols& known = symbols();
    const std::scoped_lock lock(known.telling);
    auto [place, isNew] = known.described.try_emplace(returnAddress);
    if (isNew) place->second = resolveFrame(known.resolver, returnAddress);
    return place->second;
}

std::string describeAddress(void* returnAddress) {
    Dl_info object{};
    const bool known = dladdr(returnAddress, &object) && object.dli_fname;
    return fmt::format("\t{} in {}\n", returnAddress, known ? object.dli_fname : "?");
}

}  // namespace

Error::Error(const std::string& message) : std::runtime_error(message), frames_(currentFrames()) {}

void failWith(fmt::string_view format, fmt::format_args arguments) { throw Error(fmt::vformat(format, arguments)); }

std::vector<void*> framesOf(const std::exception& error) {
    const auto* ours = dynamic_cast<const Error*>(&error);
    return ours ? ours->frames() : currentFrames();
}

std::string describeFrames(const std::vector<void*>& frames) {
    std::string trace;
    for (void* frame : frames) trace += describeLine(frame);
    return trace;
}

void setTraceDetail(TraceDetail detail) { state<ErrorSink>().detail = detail; }

std::string stackTraceOf(const std::exception& error) {
    if (state<ErrorSink>().detail == TraceDetail::Lines) return describeFrames(framesOf(error));
    std::string trace;
    for (void* frame : framesOf(error)) trace += describeAddress(frame);
    return trace;
}

void setErrorHook(ErrorHook hook) { state<ErrorSink>().hook = std::move(hook); }

void setErrorObserver(ErrorHook observer) { state<ErrorSink>().observer = std::move(observer); }

void reportError(const std::exception& error) {
    ErrorSink& sink = state<ErrorSink>();
    if (sink.observer) sink.observer(error);
    if (!sink.hook || sink.reporting) return vip_log("error", error.what());
    sink.reporting = true;
    guarded(ErrorHook(sink.hook), error);
    sink.reporting = false;
}

std::string readableTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}
