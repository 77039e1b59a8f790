#include "platform/app/scenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb {

namespace {

// The fastest time scale a script may ask for.
constexpr double kMaxTimeScale = 1000;

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fmt3(Vec3 v) { return fmt(v.x) + "," + fmt(v.y) + "," + fmt(v.z); }

bool parseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseInt64(const std::string& s, std::int64_t& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

bool parseInt32(const std::string& s, std::int32_t& out) {
    std::int64_t v;
    if (!parseInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = std::int32_t(v);
    return true;
}

// "CLASS.MEMBER" split at the last dot.
bool splitMember(const std::string& s, std::string& cls, std::string& member) {
    auto dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    cls = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, const ClassRegistry& classes, float frameSeconds,
                               std::ostream& out, std::ostream& err)
    : m_engine(engine), m_classes(classes), m_dt(frameSeconds), m_out(out), m_err(err) {}

bool ScenarioRunner::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

int ScenarioRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        bool ok;
        try {
            ok = runLine(line);
        } catch (const std::exception& e) {
            ok = fail(std::string("the game failed: ") + e.what());
        }
        if (!ok) {
            m_out.flush();
            m_err << "line " << number << ": " << m_error << "\n";
            return 2;
        }
    }
    m_out.flush();
    return 0;
}

void ScenarioRunner::runFrames(std::int64_t n) {
    for (std::int64_t i = 0; i < n; ++i) {
        if (keepTiming) {
            auto t0 = std::chrono::steady_clock::now();
            m_engine.runFrame(m_dt);
            auto t1 = std::chrono::steady_clock::now();
            m_frameMillis.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        } else {
            m_engine.runFrame(m_dt);
        }
    }
}

void* ScenarioRunner::firstCarrying(const ClassInfo& c) const { return m_engine.findComponent(c.type); }

static ObjectRef firstActiveNamed(Engine& e, const std::string& name) { return e.find(name); }

// The object print object describes: the first active one of that name, else the first live one.
static ObjectRef describedObject(Engine& e, const std::string& name) {
    if (ObjectRef r = e.find(name)) return r;
    for (ObjectRef r : e.objects())
        if (r.name() == name) return r;
    return {};
}

bool ScenarioRunner::runLine(const std::string& raw) {
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = split(line);
    if (w.empty()) return true;
    // Object names may hold spaces ("Main Camera"): a NAME argument is every word between the
    // command's fixed words and its trailing numbers, joined by single spaces.
    auto joinName = [&](std::size_t first, std::size_t trailing) {
        if (w.size() < first + 1 + trailing) return;
        std::string name = w[first];
        for (std::size_t i = first + 1; i < w.size() - trailing; ++i) name += " " + w[i];
        w.erase(w.begin() + long(first), w.end() - long(trailing));
        w.insert(w.begin() + long(first), name);
    };
    const std::string c0 = w[0];
    if (c0 == "spawn" || c0 == "tap")
        joinName(1, 0);
    else if (c0 == "active")
        joinName(1, 1);
    else if (c0 == "move")
        joinName(1, 2);
    else if (c0 == "print" && w.size() > 2 && (w[1] == "object" || w[1] == "count" || w[1] == "text"))
        joinName(2, 0);
    const std::string& cmd = w[0];
    auto args = [&](std::size_t n) { return w.size() == n + 1; };

    if (cmd == "store") {
        if (w.size() >= 2 && w[1] == "set") {
            std::int32_t v;
            if (!args(3)) return fail("usage: store set KEY VALUE");
            if (!parseInt32(w[3], v)) return fail("not a 32-bit integer: " + w[3]);
            m_engine.store().setInt(w[2], v);
            return true;
        }
        if (w.size() >= 2 && w[1] == "get") {
            if (!args(2)) return fail("usage: store get KEY");
            m_out << w[2] << " = " << m_engine.store().getInt(w[2]) << "\n";
            return true;
        }
        return fail("usage: store set KEY VALUE | store get KEY");
    }
    if (cmd == "load") {
        if (!args(1)) return fail("usage: load SCENE");
        if (!m_engine.loadSceneNow(w[1])) return fail("no scene named " + w[1]);
        return true;
    }
    if (cmd == "frames") {
        std::int64_t n;
        if (!args(1) || !parseInt64(w[1], n) || n < 0)
            return fail("usage: frames N (N a whole number, 0 or more)");
        runFrames(n);
        return true;
    }
    if (cmd == "seconds") {
        double s;
        if (!args(1) || !parseDouble(w[1], s) || s < 0) return fail("usage: seconds S (S 0 or more)");
        double frames = std::ceil(s / m_dt - 1e-6);  // 0.09 / 0.03f is 3, not 3.0000001
        if (!(frames < 0x1p63)) return fail("seconds " + w[1] + " is more frames than can be counted");
        runFrames(std::int64_t(frames));
        return true;
    }
    if (cmd == "timescale") {
        double x;
        if (!args(1) || !parseDouble(w[1], x) || x < 0) return fail("usage: timescale X (X 0 or more)");
        // Far past this the 0.02 s steps no longer count a frame's time down, and the frame never ends.
        if (!(x <= kMaxTimeScale))
            return fail("timescale " + w[1] + " is faster than " + fmt(kMaxTimeScale) + " times, which can't be played");
        m_engine.setTimeScale(float(x));
        return true;
    }
    if (cmd == "call") {
        std::string cls, opName;
        if ((!args(1) && !args(2)) || !splitMember(w[1], cls, opName))
            return fail("usage: call CLASS.OPERATION [INT]");
        const ClassInfo* c = m_classes.find(cls);
        if (!c) return fail("no class named " + cls);
        const OperationInfo* op = c->operation(opName);
        if (!op) return fail(cls + " has no operation " + opName);
        std::int32_t arg = 0;
        if (op->takesInt != args(2))
            return fail(cls + "." + opName + (op->takesInt ? " takes one integer" : " takes no argument"));
        if (args(2) && !parseInt32(w[2], arg)) return fail("not a 32-bit integer: " + w[2]);
        void* target = firstCarrying(*c);
        if (!target) return fail("no active object carries " + cls);
        op->call(target, arg);
        return true;
    }
    if (cmd == "set" || (cmd == "print" && w.size() >= 2 && w[1] == "field")) {
        bool isSet = cmd == "set";
        const std::string& member = isSet ? (w.size() > 1 ? w[1] : "") : (w.size() > 2 ? w[2] : "");
        std::string cls, fieldName;
        // "set CLASS.FIELD VALUE" and "print field CLASS.FIELD" are both three words.
        if (!args(2) || !splitMember(member, cls, fieldName))
            return fail(isSet ? "usage: set CLASS.FIELD VALUE" : "usage: print field CLASS.FIELD");
        const ClassInfo* c = m_classes.find(cls);
        if (!c) return fail("no class named " + cls);
        const FieldInfo* f = c->field(fieldName);
        if (!f) return fail(cls + " has no field " + fieldName);
        void* target = firstCarrying(*c);
        if (!target) return fail("no active object carries " + cls);
        if (isSet) {
            auto v = parseFieldValue(f->get(target), w[2]);
            if (!v) return fail("not a value for " + member + ": " + w[2]);
            f->set(target, *v);
        } else {
            m_out << member << " = " << formatFieldValue(f->get(target)) << "\n";
        }
        return true;
    }
    if (cmd == "spawn") {
        if (!args(1)) return fail("usage: spawn NAME");
        ObjectRef templ;
        for (ObjectRef r : m_engine.objects())
            if (r.name() == w[1]) {
                templ = r;
                break;
            }
        if (!templ) return fail("no template named " + w[1]);
        m_engine.instantiate(templ);
        return true;
    }
    if (cmd == "down" || cmd == "drag") {
        double x, y;
        if (!args(2) || !parseDouble(w[1], x) || !parseDouble(w[2], y)) return fail("usage: " + cmd + " X Y");
        m_engine.input().queuePointer(cmd == "down" ? PointerKind::Down : PointerKind::Drag,
                                      {float(x), float(y)});
        m_lastPointer = {float(x), float(y)};
        return true;
    }
    if (cmd == "up") {
        if (!args(0)) return fail("usage: up");
        m_engine.input().queuePointer(PointerKind::Up, m_lastPointer);
        return true;
    }
    if (cmd == "touch") {
        std::int64_t finger;
        double x, y;
        static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                    {"moved", TouchPhase::Moved},
                                                                    {"stationary", TouchPhase::Stationary},
                                                                    {"ended", TouchPhase::Ended},
                                                                    {"cancelled", TouchPhase::Cancelled}};
        const TouchPhase* phase = nullptr;
        if (args(4))
            for (auto& [name, p] : phases)
                if (w[2] == name) phase = &p;
        if (!args(4) || !parseInt64(w[1], finger) || finger < 0 || !phase || !parseDouble(w[3], x) ||
            !parseDouble(w[4], y))
            return fail("usage: touch FINGER began|moved|stationary|ended|cancelled X Y");
        m_engine.input().queueTouch(int(finger), *phase, {float(x), float(y)});
        return true;
    }
    if (cmd == "tap") {
        if (!args(1)) return fail("usage: tap NAME");
        ObjectRef target;
        for (ObjectRef r : m_engine.objects())
            if (r.name() == w[1] && r.get<Button>() && r.activeInHierarchy()) {
                target = r;
                break;
            }
        if (!target) return fail("no active button named " + w[1]);
        m_engine.input().queueClick(target);
        return true;
    }
    if (cmd == "key") {
        if (!args(1) || w[1] != "back") return fail("usage: key back");
        m_engine.input().queueBack();
        return true;
    }
    if (cmd == "move") {
        double x, y;
        if (!args(3) || !parseDouble(w[2], x) || !parseDouble(w[3], y)) return fail("usage: move NAME X Y");
        ObjectRef o = firstActiveNamed(m_engine, w[1]);
        if (!o) return fail("no active object named " + w[1]);
        Transform& t = o.transform();
        t.setPosition({float(x), float(y), t.position().z});
        return true;
    }
    if (cmd == "active") {
        if (!args(2) || (w[2] != "0" && w[2] != "1")) return fail("usage: active NAME 0|1");
        bool on = w[2] == "1";
        std::vector<ObjectRef> named;
        for (ObjectRef r : m_engine.objects())
            if (r.name() == w[1]) named.push_back(r);
        int changed = 0;
        for (ObjectRef r : named)
            if (r.activeSelf() != on) {
                r.setActive(on);
                ++changed;
            }
        m_out << "active " << w[1] << ": " << changed << "\n";
        return true;
    }
    if (cmd == "ad") {
        ads::AdNetwork* net = ads::AdNetwork::current();
        if (!net) return fail("no advertising network in this game");
        if (w.size() == 3 && w[1] == "fill") {
            if (w[2] == "on")
                net->setFill(ads::Fill::On);
            else if (w[2] == "off")
                net->setFill(ads::Fill::Off);
            else if (w[2] == "broken")
                net->setFill(ads::Fill::Broken);
            else
                return fail("usage: ad fill on|off|broken");
            return true;
        }
        if (args(1) && w[1] == "watch") {
            if (!net->showing()) return fail("no advert is on screen");
            net->watch();
            return true;
        }
        if (args(1) && w[1] == "close") {
            if (!net->showing()) return fail("no advert is on screen");
            net->close();
            return true;
        }
        return fail("usage: ad fill on|off|broken | ad watch | ad close");
    }
    if (cmd == "print") {
        if (w.size() < 2) return fail("usage: print scene|timescale|frame|object|count|text|field|log");
        const std::string& what = w[1];
        if (what == "scene" && args(1)) {
            const SceneInfo& s = m_engine.activeScene();
            m_out << "scene = " << s.name << " " << s.buildIndex << "\n";
            return true;
        }
        if (what == "timescale" && args(1)) {
            m_out << "timescale = " << fmt(m_engine.timeScale()) << "\n";
            return true;
        }
        if (what == "frame" && args(1)) {
            m_out << "frame = " << m_engine.frameCount() << "\n";
            return true;
        }
        if (what == "ad" && args(1)) {
            ads::AdNetwork* net = ads::AdNetwork::current();
            auto f = net ? net->showing() : std::nullopt;
            m_out << "ad = "
                  << (!f                            ? "none"
                      : *f == ads::Format::Rewarded ? "rewarded"
                                                    : "interstitial")
                  << "\n";
            return true;
        }
        if (what == "log" && args(1)) {
            for (const LogLine& l : m_engine.log().take())
                m_out << (l.error ? "error: " : "log: ") << l.text << "\n";
            return true;
        }
        if (what == "object" && args(2)) {
            ObjectRef o = describedObject(m_engine, w[2]);
            if (!o) {
                m_out << "object " << w[2] << " missing\n";
                return true;
            }
            Transform& t = o.transform();
            // UI elements are placed by their anchored position; world objects by their world position.
            Vec3 pos = t.position();
            if (const UiRect* r = o.get<UiRect>()) pos = Vec3(r->anchoredPosition, 0);
            bool mirrored = false;
            float alpha = 1;
            if (const Sprite* s = o.get<Sprite>()) {
                mirrored = s->mirrored;
                alpha = s->color.a;
            } else if (const UiImage* img = o.get<UiImage>()) {
                alpha = img->color.a;
            } else if (const Label* l = o.get<Label>()) {
                alpha = l->color.a;
            }
            m_out << "object " << w[2] << " active=" << (o.activeSelf() ? 1 : 0)
                  << " hierarchy=" << (o.activeInHierarchy() ? 1 : 0) << " pos=" << fmt3(pos)
                  << " scale=" << fmt3(t.localScale) << " rot=" << fmt3(t.localRotation)
                  << " mirrored=" << (mirrored ? 1 : 0) << " alpha=" << fmt(alpha) << "\n";
            return true;
        }
        if (what == "count" && args(2)) {
            int n = 0;
            for (ObjectRef r : m_engine.objects())
                if (r.name() == w[2] && r.activeInHierarchy()) ++n;
            m_out << "count " << w[2] << " = " << n << "\n";
            return true;
        }
        if (what == "text" && args(2)) {
            ObjectRef o = firstActiveNamed(m_engine, w[2]);
            if (!o) return fail("no active object named " + w[2]);
            const Label* l = o.get<Label>();
            if (!l) return fail(w[2] + " has no text label");
            m_out << "text " << w[2] << " = \"" << l->text << "\"\n";
            return true;
        }
        return fail(
            "usage: print scene|timescale|frame|object NAME|count NAME|text NAME|field CLASS.FIELD|log");
    }
    return fail("unknown command: " + cmd);
}

int scenarioMain(int argc, char** argv, void (*registerGame)(Engine&, ClassRegistry&)) {
    HeadlessOptions opt;
    std::string script;
    bool timing = false;
    auto usage = [&] {
        std::cerr
            << "usage: fishbone-sim [--seed N] [--dt SECONDS] [--store PATH|:memory:] [--timing] SCRIPT\n"
               "       (SCRIPT - reads standard input)\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--seed") {
            const char* v = value();
            std::int64_t s;
            if (!v || !parseInt64(v, s)) return usage();
            opt.seed = std::uint64_t(s);
        } else if (a == "--dt") {
            const char* v = value();
            double d;
            if (!v || !parseDouble(v, d) || d <= 0) return usage();
            opt.frameSeconds = float(d);
        } else if (a == "--store") {
            const char* v = value();
            if (!v) return usage();
            opt.storePath = v;
        } else if (a == "--timing") {
            timing = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (script.empty()) {
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty()) return usage();

    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "fishbone-sim: can't read " << script << "\n";
            return 2;
        }
        in = &file;
    }
    std::string storeWarning;
    std::unique_ptr<HeadlessGame> game;
    try {
        game = std::make_unique<HeadlessGame>(opt, registerGame, &storeWarning);
    } catch (const StoreError& e) {
        std::cerr << "fishbone-sim: " << e.what() << "\n";
        return 3;
    }
    if (!storeWarning.empty()) std::cerr << "fishbone-sim: " << storeWarning << "\n";
    ScenarioRunner runner(game->engine(), game->classes(), opt.frameSeconds, std::cout, std::cerr);
    runner.keepTiming = timing;
    int code = runner.run(*in);
    if (timing && !runner.frameMillis().empty()) {
        std::vector<double> ms = runner.frameMillis();
        double total = 0;
        for (double m : ms) total += m;
        std::sort(ms.begin(), ms.end());
        std::printf("timing: frames=%zu mean_ms=%.4f p50_ms=%.4f p99_ms=%.4f max_ms=%.4f\n", ms.size(),
                    total / double(ms.size()), ms[ms.size() / 2],
                    ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
    }
    game->engine().shutdown();
    return code;
}

}  // namespace fb
