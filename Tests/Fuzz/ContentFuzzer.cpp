// libFuzzer target for the content loader: each input is the text of a scene file. Parsing and checking
// may only fail with ContentError or AssetPathError, and a file that passes the check must build; where the
// quick parser gives a value, it must be the one nlohmann's parser gives. Anything else that escapes, and
// every sanitizer report, is a finding. Built and run by Tools/fuzz-content.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/QuickJsonParser.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Engine/Ui/Image.h"

namespace Fuzz {

enum class Mood { Calm, Angry };

struct Range {
    float min = 0.0f;
    float max = 0.0f;
    std::vector<Mood> moods;
    static void Describe(Engine::TypeBuilder<Range>& type) {
        type.Field<&Range::min>("min").Field<&Range::max>("max").Field<&Range::moods>("moods");
    }
};

struct Counter : Engine::DataAsset {
    std::int32_t value = 0;
    Engine::Ref<Counter> next;
    static void Describe(Engine::TypeBuilder<Counter>& type) {
        type.Field<&Counter::value>("value").Field<&Counter::next>("next");
    }
};

// Content can name it but not add it.
struct Shape : Engine::Component {
    virtual float Area() const = 0;
};

// One field of every kind content can hold, and callable methods of every argument kind.
struct Crate : Engine::Component {
    bool open = false;
    std::int32_t count = 0;
    float weight = 0.0f;
    std::string label;
    Engine::LayerMask mask;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    glm::ivec3 cell{0};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Rect area;
    Mood mood = Mood::Calm;
    Range range;
    std::vector<std::int32_t> sizes;
    std::vector<Range> ranges;
    std::array<float, 3> weights{};
    Engine::Ref<Crate> neighbour;
    std::vector<Engine::Ref<Crate>> neighbours;
    Engine::Ref<Engine::Object> anything;
    Engine::Ref<Engine::SceneObject> marker;
    Engine::Ref<Engine::Transform> anchor;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Shape> shape;
    Engine::Ref<Counter> counter;
    Engine::Template<Crate> spawn;
    Engine::Template<Engine::SceneObject> prop;
    Engine::Event<> onOpen;
    Engine::Event<std::int32_t> onCount;

    void Open() {}
    void Toggle(bool) {}
    void Add(std::int32_t) {}
    void Scale(float) {}
    void Name(std::string) {}

    static void Describe(Engine::TypeBuilder<Crate>& type) {
        type.Field<&Crate::open>("open")
            .Field<&Crate::count>("count")
            .Field<&Crate::weight>("weight")
            .Field<&Crate::label>("label")
            .Field<&Crate::mask>("mask")
            .Field<&Crate::size>("size")
            .Field<&Crate::offset>("offset")
            .Field<&Crate::tint>("tint")
            .Field<&Crate::cell>("cell")
            .Field<&Crate::turn>("turn")
            .Field<&Crate::area>("area")
            .Field<&Crate::mood>("mood")
            .Field<&Crate::range>("range")
            .Field<&Crate::sizes>("sizes")
            .Field<&Crate::ranges>("ranges")
            .Field<&Crate::weights>("weights")
            .Field<&Crate::neighbour>("neighbour")
            .Field<&Crate::neighbours>("neighbours")
            .Field<&Crate::anything>("anything")
            .Field<&Crate::marker>("marker")
            .Field<&Crate::anchor>("anchor")
            .Field<&Crate::image>("image")
            .Field<&Crate::shape>("shape")
            .Field<&Crate::counter>("counter")
            .Field<&Crate::spawn>("spawn")
            .Field<&Crate::prop>("prop")
            .Field<&Crate::onOpen>("onOpen")
            .Field<&Crate::onCount>("onCount")
            .Method<&Crate::Open>("Open")
            .Method<&Crate::Toggle>("Toggle")
            .Method<&Crate::Add>("Add")
            .Method<&Crate::Scale>("Scale")
            .Method<&Crate::Name>("Name");
    }
};

// A registered subclass: fields and methods of its base apply.
struct Barrel : Crate {
    std::int32_t hoops = 0;
    static void Describe(Engine::TypeBuilder<Barrel>& type) {
        type.Base<Crate>().Field<&Barrel::hoops>("hoops");
    }
};

}  // namespace Fuzz

namespace {

const std::string kFile = "Assets/scenes/Fuzz.scene.json";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::RegisterEngineTypes();
    Engine::TypeRegistry::RegisterEnum<Fuzz::Mood>(
        {{"Calm", Fuzz::Mood::Calm}, {"Angry", Fuzz::Mood::Angry}});
    Engine::TypeRegistry::Register<Fuzz::Range>();
    Engine::TypeRegistry::Register<Fuzz::Counter>();
    Engine::TypeRegistry::Register<Fuzz::Shape>();
    Engine::TypeRegistry::Register<Fuzz::Crate>();
    Engine::TypeRegistry::Register<Fuzz::Barrel>();
    // Templates and data assets that inputs may name, some of them broken on purpose.
    Engine::Assets::SetRoot(ZANDOR_FUZZ_ASSETS_DIR);
    return 0;
}

namespace {
// The quick parser reads only what nlohmann reads the same. Compared as text: json's == takes 1 and 1.0
// for equal, and the number's kind decides what content accepts.
void CheckQuickParserAgrees(const std::string& text) {
    const std::optional<nlohmann::json> quick = Engine::QuickJsonParser::Parse(text);
    if (quick && quick->dump() != nlohmann::json::parse(text).dump())
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckQuickParserAgrees(text);
    Engine::Log::Capture quiet;
    Engine::Runtime runtime;
    std::shared_ptr<const Engine::ContentFile> content;
    try {
        content = Engine::ContentFile::Check(kFile, Engine::ContentFile::ParseJson(kFile, text));
    } catch (const Engine::ContentError&) {
        return 0;
    } catch (const Engine::AssetPathError&) {
        return 0;
    }
    // Whatever the check let through must build; an exception here escapes and is reported.
    content->Build(nullptr, std::nullopt);
    runtime.Tick(1.0f / 60.0f);
    return 0;
}
