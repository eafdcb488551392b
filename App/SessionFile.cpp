/*
 * Turns a recorded session into JSON text and back. Write builds the document with Text and puts
 * it in place through a temporary file. Read parses a file, SessionFrom takes out each field,
 * CheckConsistent compares the fields with each other, and what goes wrong comes out as a
 * SessionFileError that names the path. The writing and reading helpers mirror each other, so a
 * change to the format has to be made in both. Session itself stores frame durations as runs of
 * frames that last equally long.
 */
#include "App/SessionFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Input/Input.h"

using nlohmann::json;

namespace {

// One table serves both directions, writing through KindName and reading through KindOf, so the
// two cannot disagree on a word. The error text in KindOf lists the words by hand and has to
// follow a change here.
constexpr std::array<std::pair<Engine::InputEventKind, const char*>, 5> kKinds = {{
    {Engine::InputEventKind::PointerDown, "down"},
    {Engine::InputEventKind::PointerMove, "move"},
    {Engine::InputEventKind::PointerUp, "up"},
    {Engine::InputEventKind::KeyDown, "keydown"},
    {Engine::InputEventKind::KeyUp, "keyup"},
}};

const char* KindName(Engine::InputEventKind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind)
            return name;
    }
    return "?";
}

Engine::InputEventKind KindOf(const std::string& name) {
    for (const auto& [k, n] : kKinds) {
        if (name == n)
            return k;
    }
    throw std::invalid_argument(
        fmt::format("\"{}\" is no event kind; use down, move, up, keydown or keyup", name));
}

// EventFrom reads these five values back by position: [120, "down", 0, 360.0, 640.0] is a pointer
// press on frame 120 at (360, 640).
json EventJson(const Session::Event& e) {
    return json::array(
        {e.frame, KindName(e.event.kind), e.event.code, e.event.position.x, e.event.position.y});
}

// ordered_json keeps the keys in the order they are added, so frame stays first and the categories
// follow in their own order. A digest is zero-padded to the 16 digits that Digest expects: 255
// becomes "00000000000000ff".
nlohmann::ordered_json CheckJson(const StateChecksum& check) {
    nlohmann::ordered_json line = {{"frame", check.frame}};
    for (std::size_t i = 0; i < StateChecksum::Categories.size(); ++i)
        line[StateChecksum::Categories[i]] = fmt::format("{:016x}", check.digests[i]);
    line["poses"] = check.poses;
    return line;
}

// One element per line: a changed event or checksum is one changed line.
template <class Json>
void WriteList(std::ostream& out, const char* name, const std::vector<Json>& items, bool last) {
    out << "  \"" << name << "\": [";
    // The separator is written before each item, so no comma trails after the last one. An empty
    // list closes on its own line as [].
    for (std::size_t i = 0; i < items.size(); ++i)
        out << (i == 0 ? "\n    " : ",\n    ") << items[i].dump();
    out << (items.empty() ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

std::string Text(const Session& session) {
    // The save is parsed so that it stands in the file as JSON and not as one escaped string. An
    // empty save and an end that is not set are both written as null.
    const nlohmann::ordered_json head = {
        {"format", SessionFile::Format},
        {"version", session.version},
        {"content", session.content},
        {"rerecord", session.rerecord},
        {"seed", session.seed},
        {"screen", {session.screen.x, session.screen.y}},
        {"hand", session.hand},
        {"save", session.save.empty() ? nlohmann::ordered_json(nullptr)
                                      : nlohmann::ordered_json::parse(session.save)},
        {"checkEvery", session.checkEvery},
        {"frames", session.frames},
        {"end", session.end ? CheckJson(*session.end) : nlohmann::ordered_json(nullptr)}};
    std::ostringstream out;
    out << "{\n";
    // Every line here may end in a comma, because the three lists always follow.
    for (const auto& [key, value] : head.items())
        out << "  " << json(key).dump() << ": " << value.dump() << ",\n";
    std::vector<json> steps, events;
    std::vector<nlohmann::ordered_json> checks;
    // A duration is widened to double and printed with enough digits to read back as the very same
    // float, so a replay ticks with exactly the recorded lengths.
    for (const Session::Steps& s : session.steps)
        steps.push_back(json::array({s.frames, s.seconds}));
    for (const Session::Event& e : session.events)
        events.push_back(EventJson(e));
    for (const StateChecksum& c : session.checks)
        checks.push_back(CheckJson(c));
    WriteList(out, "steps", steps, false);
    WriteList(out, "events", events, false);
    WriteList(out, "checks", checks, true);
    out << "}\n";
    return out.str();
}

std::uint64_t Digest(const json& text) {
    const std::string digits = text.get<std::string>();
    std::size_t used = 0;
    // stoull stops quietly at the first character that is no digit: "12g4" gives 0x12 with used at
    // 2. Comparing used with the size catches that, and the length test catches digests cut short.
    const std::uint64_t value = std::stoull(digits, &used, 16);
    if (used != digits.size() || digits.size() != 16)
        throw std::invalid_argument("\"" + digits + "\" is not 16 hexadecimal digits");
    return value;
}

StateChecksum CheckFrom(const json& line) {
    StateChecksum check;
    check.frame = line.at("frame").get<std::uint64_t>();
    for (std::size_t i = 0; i < StateChecksum::Categories.size(); ++i)
        check.digests[i] = Digest(line.at(StateChecksum::Categories[i]));
    check.poses = line.at("poses").get<std::string>();
    return check;
}

Session::Event EventFrom(const json& line) {
    // Tested before the indexing below, since operator[] on a const array does not check its
    // range.
    if (!line.is_array() || line.size() != 5)
        throw std::invalid_argument("an event is [frame, kind, code, x, y]");
    Session::Event e;
    e.frame = line[0].get<std::uint64_t>();
    e.event.kind = KindOf(line[1].get<std::string>());
    e.event.code = line[2].get<int>();
    e.event.position = {line[3].get<float>(), line[4].get<float>()};
    return e;
}

// The library's own words, without its "[json.exception.type_error.302] " tag.
std::string Plain(const std::exception& error) {
    const std::string what = error.what();
    const std::size_t tag = what.rfind("] ");
    // Errors thrown by the helpers here do not start with the tag and pass through unchanged, so
    // nested messages keep their full text.
    return what.starts_with("[json.exception") && tag != std::string::npos ? what.substr(tag + 2) : what;
}

// Each field read through its own name, so that a bad one is named in the error.
template <class F>
auto Field(const json& document, const char* name, F&& read) {
    if (!document.contains(name))
        throw std::invalid_argument(fmt::format("field \"{}\" is missing", name));
    // Whatever read throws is thrown again with the field's name in front, and the caller gets
    // whatever type read returns.
    try {
        return read(document.at(name));
    } catch (const std::exception& error) {
        throw std::invalid_argument(fmt::format("field \"{}\": {}", name, Plain(error)));
    }
}

// Reads a list through Field and adds the item's index to an error, counted from 0. A bad kind in
// the fourth event is reported as field "events": item 3: and then the reason.
template <class T, class F>
std::vector<T> List(const json& document, const char* name, F&& read) {
    return Field(document, name, [&](const json& items) {
        std::vector<T> list;
        for (std::size_t i = 0; i < items.size(); ++i) {
            try {
                list.push_back(read(items.at(i)));
            } catch (const std::exception& error) {
                throw std::invalid_argument(fmt::format("item {}: {}", i, Plain(error)));
            }
        }
        return list;
    });
}

// Checks what no single field can show by itself. Frames count from 1, so a valid frame lies in 1
// to s.frames, both included.
void CheckConsistent(const Session& s) {
    std::uint64_t framesInSteps = 0;
    for (const Session::Steps& steps : s.steps) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // durations.
        if (!(steps.seconds > 0.0f) || steps.frames == 0)
            throw std::invalid_argument("field \"steps\": every entry needs frames and seconds above 0");
        framesInSteps += steps.frames;
    }
    // Steps of 100 and 20 frames must go with a frame count of 120, the balance that AddFrame
    // keeps while recording.
    if (framesInSteps != s.frames)
        throw std::invalid_argument(
            fmt::format("field \"steps\" covers {} frames, but \"frames\" says {}", framesInSteps, s.frames));
    constexpr int kLargestScreenSide = 16384;  // pixels, as the window allows
    if (s.screen.x < 1 || s.screen.y < 1 || s.screen.x > kLargestScreenSide ||
        s.screen.y > kLargestScreenSide)
        throw std::invalid_argument(fmt::format("field \"screen\": {}x{} pixels is not from 1x1 to {}x{}",
                                                s.screen.x, s.screen.y, kLargestScreenSide,
                                                kLargestScreenSide));
    if (s.checkEvery == 0)
        throw std::invalid_argument("field \"checkEvery\" must be 1 or more");
    for (const Session::Event& e : s.events) {
        if (e.frame == 0 || e.frame > s.frames)
            throw std::invalid_argument(
                fmt::format("field \"events\": frame {} is outside 1 to {}", e.frame, s.frames));
        // Only key events have their code held to the key range; pointer codes are not tested
        // here.
        const bool key =
            e.event.kind == Engine::InputEventKind::KeyDown || e.event.kind == Engine::InputEventKind::KeyUp;
        if (key && (e.event.code < 0 || e.event.code >= Engine::Input::KeyCount))
            throw std::invalid_argument(fmt::format("field \"events\": key code {} is outside 0 to {}",
                                                    e.event.code, Engine::Input::KeyCount - 1));
    }
    for (std::size_t i = 0; i < s.checks.size(); ++i) {
        const std::uint64_t frame = s.checks[i].frame;
        // Frames must rise strictly, so two checks on the same frame are refused as well.
        if (frame == 0 || frame > s.frames || (i > 0 && frame <= s.checks[i - 1].frame))
            throw std::invalid_argument(fmt::format(
                "field \"checks\": item {} is at frame {}, not after the one before and within 1 to {}", i,
                frame, s.frames));
    }
}

Session SessionFrom(const json& d) {
    // Read before everything else, so a file in another format is reported as that and not as one
    // with missing fields.
    const int format = Field(d, "format", [](const json& v) { return v.get<int>(); });
    if (format != SessionFile::Format)
        throw std::invalid_argument(
            fmt::format("format {} is not {}, the one this version reads", format, SessionFile::Format));
    Session s;
    s.version = Field(d, "version", [](const json& v) { return v.get<std::string>(); });
    s.content = Field(d, "content", [](const json& v) { return v.get<std::string>(); });
    s.rerecord = Field(d, "rerecord", [](const json& v) { return v.get<std::string>(); });
    s.seed = Field(d, "seed", [](const json& v) { return v.get<std::uint64_t>(); });
    s.screen =
        Field(d, "screen", [](const json& v) { return glm::ivec2(v.at(0).get<int>(), v.at(1).get<int>()); });
    s.hand = Field(d, "hand", [](const json& v) { return v.get<bool>(); });
    // Kept as text, with empty meaning that the session started without a save. The dump sorts the
    // keys, so the text may differ from the recorded one while the content is equal.
    s.save = Field(d, "save", [](const json& v) { return v.is_null() ? std::string() : v.dump(); });
    s.checkEvery = Field(d, "checkEvery", [](const json& v) { return v.get<std::uint32_t>(); });
    s.frames = Field(d, "frames", [](const json& v) { return v.get<std::uint64_t>(); });
    s.steps = List<Session::Steps>(d, "steps", [](const json& v) {
        return Session::Steps{v.at(0).get<std::uint64_t>(), v.at(1).get<float>()};
    });
    s.events = List<Session::Event>(d, "events", EventFrom);
    s.checks = List<StateChecksum>(d, "checks", CheckFrom);
    s.end = Field(d, "end",
                  [](const json& v) { return v.is_null() ? std::nullopt : std::optional(CheckFrom(v)); });
    // Comes last, as it needs the steps, events and checks together with the frame count.
    CheckConsistent(s);
    return s;
}

}  // namespace

// Walks the runs while adding up their frames: with runs of 100 and 20, frame 100 belongs to the
// first, 101 to the second, and 121 throws.
float Session::FrameSeconds(std::uint64_t frame) const {
    std::uint64_t last = 0;
    for (const Steps& s : steps) {
        last += s.frames;
        if (frame <= last)
            return s.seconds;
    }
    throw std::out_of_range(fmt::format("the session has {} frames, not {}", last, frame));
}

void Session::AddFrame(float seconds) {
    // The comparison is exact on purpose: any other duration, however close, opens a new run, so
    // no recorded length is rounded. Frames of a fixed length all end up in a single run.
    if (steps.empty() || steps.back().seconds != seconds)
        steps.push_back({0, seconds});
    ++steps.back().frames;
    ++frames;
}

void SessionFile::Write(const std::filesystem::path& path, const Session& session) {
    // Written beside the target, so the rename stays within one folder and a file already at path
    // is replaced only by a complete one.
    const std::filesystem::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << Text(session);
        // Flushed before the test so that a write error, such as a full disk, shows in the
        // stream's state. The block then closes the file before it is renamed.
        out.flush();
        if (!out)
            throw SessionFileError(
                fmt::format("cannot write the session to \"{}\": {}; name a file in a folder "
                            "that exists and can be written",
                            path.string(), std::strerror(errno)));
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    if (error) {
        std::filesystem::remove(part, error);
        throw SessionFileError(
            fmt::format("cannot write the session to \"{}\": {}", path.string(), error.message()));
    }
}

Session SessionFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SessionFileError(
            fmt::format("cannot read the session \"{}\": {}; name a file written by "
                        "zandor --record",
                        path.string(), std::strerror(errno)));
    // With exceptions turned off, bad JSON gives a discarded value, and an empty file does too;
    // both get the same message as a document that is no object.
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw SessionFileError(
            fmt::format("the session \"{}\" is not a JSON object; record it again with "
                        "zandor --record",
                        path.string()));
    // The inner errors know the field and item but not the file, so the path is added here.
    try {
        return SessionFrom(document);
    } catch (const std::exception& error) {
        throw SessionFileError(
            fmt::format("the session \"{}\" is damaged: {}; record it again with zandor --record",
                        path.string(), error.what()));
    }
}
