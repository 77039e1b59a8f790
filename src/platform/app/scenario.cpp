/*
 * Plays a text script against a game, one command a line, and prints what the script asks for.
 * scenarioMain opens the script, builds a headless game and starts a ScenarioRunner; run reads the
 * lines, runLine strips the comment and splits the words, and Commands::dispatch finds the row the
 * first word names, checks the number of words and calls its handler. A handler fails by returning
 * false with a message kept in the runner, and the first failure ends the script. What one command
 * leaves for a later one, such as the last pointer position, lives in the runner too.
 */
#include "platform/app/scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>

#include "platform/ads/ad_network.h"
#include "platform/app/headless.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"

namespace fb {

namespace {

// The fastest time scale a script may ask for.
constexpr double kMaxTimeScale = 1000;

/// What reading a script's next line found.
enum class LineRead { Line, End, TooLong, Cut };

/// Reads the script's next line (without its '\n') into line, reading no more than limit
/// characters of it: TooLong when it goes on past them, Cut when the script ends inside it.
LineRead readLine(std::istream& script, std::string& line, std::size_t limit) {
    line.clear();
    // Characters are taken straight from the buffer, so the stream's own state flags are neither
    // tested nor set; the LineRead value is all the caller has to go by.
    std::streambuf* in = script.rdbuf();
    if (!in) return LineRead::End;
    // any tells the two ways of running out apart: before a first character the script ended after
    // its last '\n', after one it ended inside a line. So "up\n" gives Line and then End, while
    // "up" alone gives Cut.
    for (bool any = false;; any = true) {
        const int c = in->sbumpc();
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Cut : LineRead::End;
        if (c == '\n') return LineRead::Line;
        // Tested after the '\n', so a line of exactly limit characters still passes: with a limit
        // of 3, "abc\n" is a Line and "abcd" is TooLong at the d. The rest of a long line stays
        // unread, so a caller that went on would take it for a line of its own.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(char(c));
    }
}

/// A script file open for reading, read through a buffer of its own.
class ScriptFile : public std::streambuf {
public:
    // Takes over fd and closes it when destroyed. Copying is ruled out because two copies would
    // close the same descriptor twice.
    explicit ScriptFile(int fd) : m_fd(fd) {}
    ~ScriptFile() override { ::close(m_fd); }
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

protected:
    // Called by the base class when the buffer is used up. It refills the buffer, points the
    // reading area at the bytes it got and returns the first one without stepping past it, which
    // the base class does. to_int_type keeps a byte of 0xff from looking like eof.
    int_type underflow() override {
        ssize_t got;
        do {
            got = ::read(m_fd, m_buffer, sizeof m_buffer);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) return traits_type::eof();
        setg(m_buffer, m_buffer, m_buffer + got);
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    int m_fd;
    char m_buffer[1 << 16];
};

/// The script at path opened, when it is a regular file or a pipe (whose writer it waits for);
/// else -1, with *why saying what it is instead.
int openScript(const std::string& path, std::string* why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = std::strerror(errno);
        return -1;
    }
    // The kind is asked of the open descriptor and not of the path, so the thing checked is the
    // thing that will be read. The accepted case returns fd, which the caller then has to close;
    // every other branch sets *why and falls through to the close below.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        *why = std::strerror(errno);
    else if (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))
        return fd;
    else if (S_ISDIR(st.st_mode))
        *why = "it is a folder, not a script";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        *why = "it is a device, not a script";
    else
        *why = "it is not a file";
    ::close(fd);
    return -1;
}

// Words are set apart by any run of white space, the '\r' of a CRLF line included, so no word is
// empty, which Commands::shape counts on when it looks at a word's first character. There is no
// quoting: names that hold spaces are put together again by Commands::joinName.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Six significant digits with trailing zeros dropped: 1 prints as "1", and the float 0.1, which is
// about 0.1000000015 as a double, prints as "0.1". That hides float noise, but the text can't
// always be read back to the same value.
std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string fmt3(Vec3 v) { return fmt(v.x) + "," + fmt(v.y) + "," + fmt(v.z); }

bool parseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    // strtod stops at the first character it can't use, so the end it reports has to be the
    // string's end: "1.5x" is refused. isfinite turns away "inf", "nan" and values like 1e999 that
    // overflow to infinity. out is written even when the answer is false.
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A float as printf "%.9g" wrote it reads back as the very same float.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    // Read as a float at once: going through a double would round twice, and the second rounding
    // could land on the neighbouring float.
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool parseInt64(const std::string& s, std::int64_t& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would make
    // a good number look too large.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

bool parseInt32(const std::string& s, std::int32_t& out) {
    std::int64_t v;
    // Read in 64 bits first, so 2147483648 is seen to be out of range and refused instead of
    // wrapping to a negative number.
    if (!parseInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = std::int32_t(v);
    return true;
}

// A seed: a whole number from INT64_MIN to UINT64_MAX (negative ones wrap, as --seed's do).
bool parseSeed(const std::string& s, std::uint64_t& out) {
    std::int64_t v;
    // The signed reading comes first and covers INT64_MIN to INT64_MAX; -1 becomes
    // 18446744073709551615. Only what it refuses goes on to the unsigned reading below.
    if (parseInt64(s, v)) {
        out = std::uint64_t(v);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long u = std::strtoull(s.c_str(), &end, 10);
    // strtoull accepts a minus sign and negates the result, so without the '-' test
    // "-9223372036854775809", too small for the signed reading, would pass as 9223372036854775807.
    if (s.empty() || s[0] == '-' || end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = u;
    return true;
}

// "down", "drag" or "up".
std::optional<PointerKind> pointerKind(const std::string& s) {
    if (s == "down") return PointerKind::Down;
    if (s == "drag") return PointerKind::Drag;
    if (s == "up") return PointerKind::Up;
    return std::nullopt;
}

// The keys and controller buttons by the names scripts give them.
constexpr std::pair<const char*, Key> kKeyNames[] = {
    {"LEFT", Key::Left},   {"RIGHT", Key::Right}, {"UP", Key::Up},      {"DOWN", Key::Down},
    {"W", Key::W},         {"A", Key::A},         {"S", Key::S},        {"D", Key::D},
    {"SHIFT", Key::Shift}, {"P", Key::P},         {"ENTER", Key::Enter}};
// The pad and controller commands share these names with scenarioButtonName. padChange and
// controllerButton spell the list out in their messages, so a new button has to be added there
// too.
constexpr std::pair<const char*, PadButton> kButtonNames[] = {
    {"A", PadButton::A}, {"B", PadButton::B}, {"START", PadButton::Start}};

// "CLASS.MEMBER" split at the last dot.
bool splitMember(const std::string& s, std::string& cls, std::string& member) {
    // Splitting at the last dot leaves earlier ones in the class name: "a.b.c" gives "a.b" and
    // "c". An empty side, as in ".c" or "a.", is refused, and then cls and member stay as they
    // were.
    auto dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    cls = s.substr(0, dot);
    member = s.substr(dot + 1);
    return true;
}

}  // namespace

// Looks in the table the key commands read, so a name it gives can go back into a script. "?"
// stands for a key outside the table, and those commands don't accept it.
const char* scenarioKeyName(Key key) {
    for (auto& [name, k] : kKeyNames)
        if (k == key) return name;
    return "?";
}

const char* scenarioButtonName(PadButton button) {
    for (auto& [name, b] : kButtonNames)
        if (b == button) return name;
    return "?";
}

// Sounds recorded before the runner was made count as listed already: with 5 in the recorder, the
// first print sounds starts at the sixth.
ScenarioRunner::ScenarioRunner(Engine& engine, const ClassRegistry& classes, float frameSeconds,
                               std::ostream& out, std::ostream& err)
    : m_engine(engine),
      m_classes(classes),
      m_dt(frameSeconds),
      m_out(out),
      m_err(err),
      m_soundsListed(recordingAudioOut().played.size()) {}

// Returns false so that a handler can end with return fail(...). The message waits in m_error
// until run prints it with the line number.
bool ScenarioRunner::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

// Returns 0 when the script's end is reached and 2 at the first line that is cut, too long or
// fails. Lines already run are not undone. Blank and comment lines are counted too, so the number
// printed is the line's place in the script.
int ScenarioRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    for (LineRead read; (read = readLine(script, line, kMaxLine)) != LineRead::End;) {
        ++number;
        if (read == LineRead::Cut) {
            // The last line has no end: the script was cut in the middle of it (a recording killed
            // as it was written), and what is left of it ("dt 0.01" of "dt 0.0166") may read as
            // something else. It stops here, and says so.
            m_out.flush();
            m_err << "line " << number
                  << ": the script ends in the middle of this line (cut off), so it stops here\n";
            return 2;
        }
        bool ok;
        // An exception derived from std::exception, thrown by the engine or by game code under a
        // handler, becomes an ordinary failed line with its number instead of ending the program.
        try {
            ok = read == LineRead::TooLong
                     ? fail("too long (over " + std::to_string(kMaxLine) + " characters)")
                     : runLine(line);
        } catch (const std::exception& e) {
            ok = fail(std::string("the game failed: ") + e.what());
        }
        if (!ok) {
            // Flushed first so that what the script printed comes before the complaint when both
            // streams go to the same place.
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
        // The clock is read only when times are kept. steady_clock doesn't jump when the system
        // time is changed, and it times runFrame alone, so reading the script and printing don't
        // count. Each timed frame adds one entry to m_frameMillis.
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

// The pointer has lost its type: it may be handed only to the operations and fields of the same
// ClassInfo. Callers take null to mean that no active object carries the class.
void* ScenarioRunner::firstCarrying(const ClassInfo& c) const { return m_engine.findComponent(c.type); }

static ObjectRef firstActiveNamed(Engine& e, const std::string& name) { return e.find(name); }

// The object print object describes: the first active one of that name, else the first live one.
static ObjectRef describedObject(Engine& e, const std::string& name) {
    if (ObjectRef r = e.find(name)) return r;
    for (ObjectRef r : e.objects())
        if (r.name() == name) return r;
    return {};
}

// ---------------------------------------------------------------- the command table

// A row of a table: the command's name, its argument words as its usage line shows them, what the
// usage line adds after them, and the handler that reads the words and runs the command. A row
// with a table of its own (store, print, ad) hands the rest of the line on to it.
struct ScenarioRunner::Commands {
    // Declared ahead because the types form a ring: a Handler takes a Call, a Row holds a Handler
    // and points to a Table, a Table spans Rows, and a Call refers to both.
    struct Call;
    struct Table;
    using Handler = bool (*)(const Call&);

    // What the wrong number of words prints: the row's own usage line, or its table's.
    enum class Misuse { Own, Table };
    // How a table's usage line lists its rows: each spelled out in full and set apart by " | "
    // ("store set KEY VALUE | store get KEY"), or the table's words once with the rows after
    // them set apart by "|" ("print scene|timescale|..."), which a line without a row names
    // by the rows' names alone.
    enum class Listing { Spelled, Compact };

    // Filled in by position, so the order of the fields matters to the rows in top(), and the last
    // three may be left out. args is more than help text: shape reads it to learn how many words
    // the row takes.
    struct Row {
        std::string_view name;
        std::string_view args;  // NAME takes every word up to the words after it; "[X]" may be left out
        std::string_view note;
        Handler run;
        // Set for a row that hands on to a further table; dispatch then leaves the counting of
        // words to that table.
        const Table* sub = nullptr;
        Misuse misuse = Misuse::Own;
        // A row left out of the usage line still runs, and commands() still returns it.
        bool listed = true;  // named in the table's usage line
    };

    // Holds views only: the words and the array of rows belong to whoever defines the table and
    // must outlive it, so those in top() are static.
    struct Table {
        std::string_view words;  // the words before a row's name: none at the top
        Listing listing;
        std::span<const Row> rows;
    };

    // One line being run by one row: the line's words (a NAME already joined) and where the
    // row's arguments start.
    struct Call {
        // All but first is borrowed from the dispatch in progress, so a Call mustn't be kept after
        // its handler returns. w can be changed because a further dispatch may still join a NAME
        // in it.
        ScenarioRunner& runner;
        std::vector<std::string>& w;
        const Table& table;
        const Row& row;
        // For "print object Door" this is 1 while print's row runs and 2 while object's does.
        std::size_t first;

        // Not range checked: dispatch has made sure that the required words are there, and an
        // optional one needs a look at argCount first.
        const std::string& arg(std::size_t i) const { return w[first + i]; }
        std::size_t argCount() const { return w.size() - first; }
        bool fail(std::string message) const { return runner.fail(std::move(message)); }
        // For arguments that are right in number but wrong in form. It shows the row's own line
        // even where misuse is Table: "ad fill maybe" gives "usage: ad fill on|off|broken", while
        // "ad fill" gives the usage line of the whole ad table.
        bool usage() const { return fail(usageLine(table, row)); }
        Engine& engine() const { return runner.m_engine; }
        std::ostream& out() const { return runner.m_out; }
    };

    // The argument words of a row: how many, how many must be there, and which one is NAME.
    struct Shape {
        std::size_t words = 0, required = 0;
        std::optional<std::size_t> name;
    };

    // Takes the counts from the usage text itself, so rewording a row's args can change what it
    // accepts. "NAME X Y" gives 3 words, 3 required and name 0; "CLASS.OPERATION [INT]" gives 2
    // words, 1 required. Alternatives such as "down|up" hold no space and count as one word. An
    // optional word has to come last, since arg finds words by position.
    static Shape shape(std::string_view args) {
        Shape s;
        for (const std::string& a : split(std::string(args))) {
            if (a == "NAME") s.name = s.words;
            if (a.front() != '[') ++s.required;
            ++s.words;
        }
        return s;
    }

    // The words that call a row: "frames", "print object".
    static std::string wordsOf(const Table& t, const Row& row) {
        return t.words.empty() ? std::string(row.name) : std::string(t.words) + " " + std::string(row.name);
    }

    // A row's words and arguments: "print object NAME".
    static std::string spelled(const Table& t, const Row& row) {
        return row.args.empty() ? wordsOf(t, row) : wordsOf(t, row) + " " + std::string(row.args);
    }

    static std::string usageLine(const Table& t, const Row& row) {
        // A row with a table of its own has no arguments to show, so that table's usage line
        // stands in for it.
        return row.sub ? tableUsage(*row.sub, false) : "usage: " + spelled(t, row) + std::string(row.note);
    }

    // The usage line of a table; namesOnly for a line that names none of its rows.
    static std::string tableUsage(const Table& t, bool namesOnly) {
        // For the print table, namesOnly gives "usage: print
        // scene|timescale|frame|object|count|text|field|log"; without it the rows carry their
        // arguments, as in "object NAME". A Spelled table lists its rows in full either way.
        bool compact = t.listing == Listing::Compact;
        std::string s = compact ? "usage: " + std::string(t.words) + " " : "usage: ";
        bool firstRow = true;
        for (const Row& row : t.rows) {
            if (!row.listed) continue;
            // A flag and not the row's index decides on the separator, because unlisted rows are
            // skipped.
            if (!firstRow) s += compact ? "|" : " | ";
            firstRow = false;
            if (!compact)
                s += spelled(t, row);
            else if (namesOnly || row.args.empty())
                s += row.name;
            else
                s += std::string(row.name) + " " + std::string(row.args);
        }
        return s;
    }

    // Object names may hold spaces ("Main Camera"): a NAME argument at word `at` is every word from
    // there to the `after` words that follow it, joined by single spaces.
    static void joinName(std::vector<std::string>& w, std::size_t at, std::size_t after) {
        // With too few words nothing is joined, and the count check in dispatch then refuses the
        // line.
        if (w.size() < at + 1 + after) return;
        std::string name = w[at];
        // For "move Main Camera 1 2", at is 1 and after is 2. The loop adds word 2 to give "Main
        // Camera", the erase takes out words 1 and 2, and the insert leaves move, "Main Camera",
        // 1, 2.
        for (std::size_t i = at + 1; i < w.size() - after; ++i) name += " " + w[i];
        w.erase(w.begin() + long(at), w.end() - long(after));
        w.insert(w.begin() + long(at), name);
    }

    // Runs the words from word `at` on by the row of t that word names.
    static bool dispatch(ScenarioRunner& r, std::vector<std::string>& w, const Table& t, std::size_t at) {
        // at is 0 for the top table and just past the outer row's word for a table under it.
        // runLine doesn't pass on an empty line, so running out of words here means a line like
        // "print" with nothing after it.
        if (w.size() <= at) return r.fail(tableUsage(t, true));
        const Row* row = nullptr;
        for (const Row& candidate : t.rows)
            if (candidate.name == w[at]) {
                row = &candidate;
                break;
            }
        // The top table, the one without words of its own, calls the word unknown; a table under
        // it answers with what it does accept.
        if (!row) return r.fail(t.words.empty() ? "unknown command: " + w[at] : tableUsage(t, false));
        std::size_t first = at + 1;
        Shape s = shape(row->args);
        // Joined before counting, so a name of several words counts as one. The last argument is
        // the number of words after NAME: 3 - 0 - 1 = 2 for "NAME X Y", and 0 when NAME stands
        // last.
        if (s.name) joinName(w, first + *s.name, s.words - *s.name - 1);
        std::size_t n = w.size() - first;
        // A row with a table under it is let through uncounted: "store set lives 3" leaves 3 words
        // after store, whose own args are empty, and the count would refuse it.
        if (!row->sub && (n < s.required || n > s.words))
            return r.fail(row->misuse == Misuse::Own ? usageLine(t, *row) : tableUsage(t, false));
        return row->run(Call{r, w, t, *row, first});
    }

    // Rows whose table follows.
    static bool subcommand(const Call& c) { return dispatch(c.runner, c.w, *c.row.sub, c.first); }

    // ------------------------------------------------------------ the handlers

    static bool storeSet(const Call& c) {
        std::int32_t v;
        if (!parseInt32(c.arg(1), v)) return c.fail("not a 32-bit integer: " + c.arg(1));
        c.engine().store().setInt(c.arg(0), v);
        return true;
    }

    static bool storeGet(const Call& c) {
        c.out() << c.arg(0) << " = " << c.engine().store().getInt(c.arg(0)) << "\n";
        return true;
    }

    static bool load(const Call& c) {
        if (!c.engine().loadSceneNow(c.arg(0))) return c.fail("no scene named " + c.arg(0));
        return true;
    }

    static bool frames(const Call& c) {
        std::int64_t n;
        if (!parseInt64(c.arg(0), n) || n < 0) return c.usage();
        c.runner.runFrames(n);
        return true;
    }

    static bool seconds(const Call& c) {
        double s;
        if (!parseDouble(c.arg(0), s) || s < 0) return c.usage();
        // The dt command allows a frame time of 0, and dividing by it would give no usable count.
        if (c.runner.m_dt <= 0) return c.fail("seconds can't be counted in frames of 0 s (dt 0)");
        // Rounded up, so that the time asked for is covered: 1.1 s at 0.25 s a frame is 4.4, which
        // makes 5 frames. Taking off a millionth of a frame first keeps a tiny rounding error in
        // the division from costing a frame more.
        double frames = std::ceil(s / c.runner.m_dt - 1e-6);  // 0.09 / 0.03f is 3, not 3.0000001
        // Converting a double of 2^63 or more to int64 is undefined, so it is refused before the
        // cast.
        if (!(frames < 0x1p63)) return c.fail("seconds " + c.arg(0) + " is more frames than can be counted");
        c.runner.runFrames(std::int64_t(frames));
        return true;
    }

    static bool timescale(const Call& c) {
        double x;
        if (!parseDouble(c.arg(0), x) || x < 0) return c.usage();
        // Far past this the 0.02 s steps no longer count a frame's time down, and the frame never ends.
        if (!(x <= kMaxTimeScale))
            return c.fail("timescale " + c.arg(0) + " is faster than " + fmt(kMaxTimeScale) +
                          " times, which can't be played");
        c.engine().setTimeScale(float(x));
        return true;
    }

    static bool call(const Call& c) {
        std::string cls, opName;
        if (!splitMember(c.arg(0), cls, opName)) return c.usage();
        const ClassInfo* ci = c.runner.m_classes.find(cls);
        if (!ci) return c.fail("no class named " + cls);
        const OperationInfo* op = ci->operation(opName);
        if (!op) return c.fail(cls + " has no operation " + opName);
        bool given = c.argCount() == 2;
        // Refused both ways: a missing integer isn't taken as 0, and one that isn't wanted isn't
        // dropped.
        if (op->takesInt != given)
            return c.fail(cls + "." + opName + (op->takesInt ? " takes one integer" : " takes no argument"));
        std::int32_t arg = 0;
        if (given && !parseInt32(c.arg(1), arg)) return c.fail("not a 32-bit integer: " + c.arg(1));
        // Looked up last, so a wrong name or argument is reported as such even when no object
        // carries the class, and the operation runs only after every check has passed.
        void* target = c.runner.firstCarrying(*ci);
        if (!target) return c.fail("no active object carries " + cls);
        op->call(target, arg);
        return true;
    }

    // The field "CLASS.FIELD" names, on the first active object carrying CLASS (set and print field).
    static bool reachField(const Call& c, const std::string& member, void*& target, const FieldInfo*& field) {
        // On failure the message is already set, so callers just pass the false on. Their target
        // and field pointers start uninitialised and mustn't be read in that case.
        std::string cls, fieldName;
        if (!splitMember(member, cls, fieldName)) return c.usage();
        const ClassInfo* ci = c.runner.m_classes.find(cls);
        if (!ci) return c.fail("no class named " + cls);
        field = ci->field(fieldName);
        if (!field) return c.fail(cls + " has no field " + fieldName);
        target = c.runner.firstCarrying(*ci);
        if (!target) return c.fail("no active object carries " + cls);
        return true;
    }

    static bool set(const Call& c) {
        void* target;
        const FieldInfo* f;
        if (!reachField(c, c.arg(0), target, f)) return false;
        // The text is turned into a value before the field is written, so a refused one leaves the
        // field unchanged.
        auto v = parseFieldValue(f->get(target), c.arg(1));
        if (!v) return c.fail("not a value for " + c.arg(0) + ": " + c.arg(1));
        f->set(target, *v);
        return true;
    }

    static bool spawn(const Call& c) {
        // Active or not, the first object of that name is used, so a template can be kept switched
        // off. instantiate comes after the loop, so no object is added while the loop walks them.
        ObjectRef templ;
        for (ObjectRef r : c.engine().objects())
            if (r.name() == c.arg(0)) {
                templ = r;
                break;
            }
        if (!templ) return c.fail("no template named " + c.arg(0));
        c.engine().instantiate(templ);
        return true;
    }

    // Serves down and drag. The position is remembered for up, which takes none: after "down 10
    // 20" and "drag 30 20", up lets go at 30,20.
    static bool pointer(const Call& c, PointerKind kind) {
        double x, y;
        if (!parseDouble(c.arg(0), x) || !parseDouble(c.arg(1), y)) return c.usage();
        c.engine().input().queuePointer(kind, {float(x), float(y)});
        c.runner.m_lastPointer = {float(x), float(y)};
        return true;
    }
    static bool down(const Call& c) { return pointer(c, PointerKind::Down); }
    static bool drag(const Call& c) { return pointer(c, PointerKind::Drag); }

    static bool up(const Call& c) {
        c.engine().input().queuePointer(PointerKind::Up, c.runner.m_lastPointer);
        return true;
    }

    static bool tap(const Call& c) {
        // The object has to carry a Button and be active in the hierarchy; others of the same name
        // are passed over. The click is queued for the object itself, so the script needs no
        // position.
        ObjectRef target;
        for (ObjectRef r : c.engine().objects())
            if (r.name() == c.arg(0) && r.get<Button>() && r.activeInHierarchy()) {
                target = r;
                break;
            }
        if (!target) return c.fail("no active button named " + c.arg(0));
        c.engine().input().queueClick(target);
        return true;
    }

    static bool touch(const Call& c) {
        static const std::pair<const char*, TouchPhase> phases[] = {{"began", TouchPhase::Began},
                                                                    {"moved", TouchPhase::Moved},
                                                                    {"stationary", TouchPhase::Stationary},
                                                                    {"ended", TouchPhase::Ended},
                                                                    {"cancelled", TouchPhase::Cancelled}};
        // Stays null for a word that is no phase, which the check below refuses. Touches leave
        // m_lastPointer alone, so they don't move the place where up lets go.
        const TouchPhase* phase = nullptr;
        for (auto& [name, p] : phases)
            if (c.arg(1) == name) phase = &p;
        std::int64_t finger;
        double x, y;
        if (!parseInt64(c.arg(0), finger) || finger < 0 || !phase || !parseDouble(c.arg(2), x) ||
            !parseDouble(c.arg(3), y))
            return c.usage();
        c.engine().input().queueTouch(int(finger), *phase, {float(x), float(y)});
        return true;
    }

    static bool keyBack(const Call& c) {
        c.engine().input().queueBack();
        return true;
    }

    // A press and its release are separate changes, so a script holds a key by running frames
    // between "key down" and "key up".
    static bool keyChange(const Call& c, bool down) {
        for (auto& [name, key] : kKeyNames)
            if (c.arg(0) == name) {
                c.engine().input().queueKey(key, down);
                return true;
            }
        // These names are written out by hand and have to follow kKeyNames.
        return c.fail("no key named " + c.arg(0) + " (LEFT RIGHT UP DOWN W A S D SHIFT P ENTER)");
    }
    static bool keyDown(const Call& c) { return keyChange(c, true); }
    static bool keyUp(const Call& c) { return keyChange(c, false); }

    // The scripted controller is pad 0.
    static bool padPlug(const Call& c) {
        c.engine().input().queuePadAdded(0);
        // The runner's own note about pad 0. The pad buttons and stick refuse to run without it,
        // so a script that forgets "pad plug" fails at that line instead of queueing input for a
        // pad it hasn't added.
        c.runner.m_padPlugged = true;
        return true;
    }

    static bool padUnplug(const Call& c) {
        c.engine().input().queuePadRemoved(0);
        c.runner.m_padPlugged = false;
        return true;
    }

    static bool padChange(const Call& c, bool down) {
        if (!c.runner.m_padPlugged) return c.fail("no controller is plugged in (pad plug)");
        for (auto& [name, button] : kButtonNames)
            if (c.arg(0) == name) {
                c.engine().input().queuePadButton(0, button, down);
                return true;
            }
        return c.fail("no controller button named " + c.arg(0) + " (A B START)");
    }
    static bool padDown(const Call& c) { return padChange(c, true); }
    static bool padUp(const Call& c) { return padChange(c, false); }

    static bool stick(const Call& c) {
        double x, y;
        if (!parseDouble(c.arg(0), x) || !parseDouble(c.arg(1), y)) return c.usage();
        if (!c.runner.m_padPlugged) return c.fail("no controller is plugged in (pad plug)");
        c.engine().input().queuePadStick(0, {float(x), float(y)});
        return true;
    }

    // Works as pointer does but remembers a position of its own, so rightUp and up each let go
    // where their own button last was.
    static bool secondary(const Call& c, PointerKind kind) {
        double x, y;
        if (!parseDouble(c.arg(0), x) || !parseDouble(c.arg(1), y)) return c.usage();
        c.engine().input().queueSecondary(kind, {float(x), float(y)});
        c.runner.m_lastSecondary = {float(x), float(y)};
        return true;
    }
    static bool rightDown(const Call& c) { return secondary(c, PointerKind::Down); }
    static bool rightDrag(const Call& c) { return secondary(c, PointerKind::Drag); }
    static bool rightUp(const Call& c) {
        c.engine().input().queueSecondary(PointerKind::Up, c.runner.m_lastSecondary);
        return true;
    }

    // ---- what a recorded desktop session is made of

    static bool seed(const Call& c) {
        // Reseeds the generator in the middle of a run, while --seed gives the engine its seed as
        // it is built.
        std::uint64_t s;
        if (!parseSeed(c.arg(0), s)) return c.usage();
        c.engine().random().seed(s);
        return true;
    }

    static bool screen(const Call& c) {
        float w, h;
        if (!parseFloat(c.arg(0), w) || !parseFloat(c.arg(1), h) || w <= 0 || h <= 0) return c.usage();
        c.engine().input().setScreenSize({w, h});
        return true;
    }

    static bool dt(const Call& c) {
        // Holds for the frames run after it until the next dt, so a recording can give each frame
        // its own length. 0 is accepted here, though not by --dt.
        float d;
        if (!parseFloat(c.arg(0), d) || d < 0) return c.usage();
        c.runner.m_dt = d;
        return true;
    }

    static bool pointerEvent(const Call& c) {
        std::optional<PointerKind> kind = pointerKind(c.arg(0));
        std::int32_t id;
        float x, y;
        if (!kind || !parseInt32(c.arg(1), id) || !parseFloat(c.arg(2), x) || !parseFloat(c.arg(3), y))
            return c.usage();
        c.engine().input().queuePointer(*kind, {x, y}, id);
        // Only pointer 0 moves the place where a plain up lets go; events of other pointers leave
        // it alone.
        if (id == 0) c.runner.m_lastPointer = {x, y};
        return true;
    }

    static bool secondaryEvent(const Call& c) {
        std::optional<PointerKind> kind = pointerKind(c.arg(0));
        float x, y;
        // Feeds the same queue as the right commands, but every kind carries a position here, up
        // included.
        if (!kind || !parseFloat(c.arg(1), x) || !parseFloat(c.arg(2), y)) return c.usage();
        c.engine().input().queueSecondary(*kind, {x, y});
        c.runner.m_lastSecondary = {x, y};
        return true;
    }

    static bool wheel(const Call& c) {
        float notches;
        if (!parseFloat(c.arg(0), notches)) return c.usage();
        c.engine().input().queueWheel(notches);
        return true;
    }

    static bool controllerPlug(const Call& c, bool added) {
        std::int32_t pad;
        if (!parseInt32(c.arg(0), pad)) return c.usage();
        if (added)
            c.engine().input().queuePadAdded(pad);
        else
            c.engine().input().queuePadRemoved(pad);
        if (pad == 0) c.runner.m_padPlugged = added;  // the pad the pad commands script
        return true;
    }
    static bool controllerAdded(const Call& c) { return controllerPlug(c, true); }
    static bool controllerRemoved(const Call& c) { return controllerPlug(c, false); }

    static bool controllerButton(const Call& c) {
        std::int32_t pad;
        // Unlike "pad down", this doesn't ask whether the pad was added: the runner keeps track of
        // pad 0 only, and the number here can be another.
        if (!parseInt32(c.arg(0), pad) || (c.arg(2) != "down" && c.arg(2) != "up")) return c.usage();
        for (auto& [name, button] : kButtonNames)
            if (c.arg(1) == name) {
                c.engine().input().queuePadButton(pad, button, c.arg(2) == "down");
                return true;
            }
        return c.fail("no controller button named " + c.arg(1) + " (A B START)");
    }

    static bool controllerStick(const Call& c) {
        std::int32_t pad;
        float x, y;
        if (!parseInt32(c.arg(0), pad) || !parseFloat(c.arg(1), x) || !parseFloat(c.arg(2), y))
            return c.usage();
        c.engine().input().queuePadStick(pad, {x, y});
        return true;
    }

    static bool focusLost(const Call& c) {
        // This is the runner's hook and not the handler of the same name. scenarioMain fills it in
        // when its caller gives a function.
        if (!c.runner.focusLost) return c.fail("this runner has no game whose window could lose the focus");
        c.runner.focusLost(c.engine());
        return true;
    }

    static bool move(const Call& c) {
        double x, y;
        if (!parseDouble(c.arg(1), x) || !parseDouble(c.arg(2), y)) return c.usage();
        ObjectRef o = firstActiveNamed(c.engine(), c.arg(0));
        if (!o) return c.fail("no active object named " + c.arg(0));
        Transform& t = o.transform();
        // Only x and y come from the script; z is read back and kept.
        t.setPosition({float(x), float(y), t.position().z});
        return true;
    }

    static bool active(const Call& c) {
        if (c.arg(1) != "0" && c.arg(1) != "1") return c.usage();
        bool on = c.arg(1) == "1";
        // Inactive objects are gathered too, or "active Door 1" couldn't find a door that is
        // switched off. Gathering ends before the first setActive, so the walk over the objects is
        // done by then. With three doors, one of them on already, the line prints "active Door:
        // 2"; an unknown name prints 0 and doesn't fail.
        std::vector<ObjectRef> named;
        for (ObjectRef r : c.engine().objects())
            if (r.name() == c.arg(0)) named.push_back(r);
        int changed = 0;
        for (ObjectRef r : named)
            if (r.activeSelf() != on) {
                r.setActive(on);
                ++changed;
            }
        c.out() << "active " << c.arg(0) << ": " << changed << "\n";
        return true;
    }

    static bool printScene(const Call& c) {
        const SceneInfo& s = c.engine().activeScene();
        c.out() << "scene = " << s.name << " " << s.buildIndex << "\n";
        return true;
    }

    static bool printTimescale(const Call& c) {
        c.out() << "timescale = " << fmt(c.engine().timeScale()) << "\n";
        return true;
    }

    static bool printFrame(const Call& c) {
        c.out() << "frame = " << c.engine().frameCount() << "\n";
        return true;
    }

    static bool printTime(const Call& c) {
        char text[40];
        // 17 significant digits are enough for a double to read back as the same value, which
        // fmt's six are not; 0.1 prints as 0.10000000000000001. The longest such text is 24
        // characters, so 40 hold it.
        std::snprintf(text, sizeof text, "%.17g", c.engine().now());
        c.out() << "time = " << text << "\n";
        return true;
    }

    static bool printAd(const Call& c) {
        // A game without a network prints "none" here and doesn't fail, so net has to be tested;
        // the ad commands fail in that case.
        ads::AdNetwork* net = ads::AdNetwork::current();
        auto f = net ? net->showing() : std::nullopt;
        c.out() << "ad = "
                << (!f                            ? "none"
                    : *f == ads::Format::Rewarded ? "rewarded"
                                                  : "interstitial")
                << "\n";
        return true;
    }

    static bool printObject(const Call& c) {
        const std::string& name = c.arg(0);
        ObjectRef o = describedObject(c.engine(), name);
        // A missing object is printed and not failed, so the script goes on and its output can
        // show that something is gone. printSprite does the same, while printText and printCue end
        // the script.
        if (!o) {
            c.out() << "object " << name << " missing\n";
            return true;
        }
        Transform& t = o.transform();
        // UI elements are placed by their anchored position; world objects by their world position.
        Vec3 pos = t.position();
        if (const UiRect* r = o.get<UiRect>()) pos = Vec3(r->anchoredPosition, 0);
        bool mirrored = false;
        float alpha = 1;
        // The first of the three that the object carries gives the alpha: Sprite, then UiImage,
        // then Label. With none of them it prints 1. mirrored is read from a Sprite alone.
        if (const Sprite* s = o.get<Sprite>()) {
            mirrored = s->mirrored;
            alpha = s->color.a;
        } else if (const UiImage* img = o.get<UiImage>()) {
            alpha = img->color.a;
        } else if (const Label* l = o.get<Label>()) {
            alpha = l->color.a;
        }
        c.out() << "object " << name << " active=" << (o.activeSelf() ? 1 : 0)
                << " hierarchy=" << (o.activeInHierarchy() ? 1 : 0) << " pos=" << fmt3(pos)
                << " scale=" << fmt3(t.localScale) << " rot=" << fmt3(t.localRotation)
                << " mirrored=" << (mirrored ? 1 : 0) << " alpha=" << fmt(alpha) << "\n";
        return true;
    }

    static bool printCount(const Call& c) {
        int n = 0;
        // Objects that are off, by themselves or through a parent, aren't counted, though
        // printObject can still describe them.
        for (ObjectRef r : c.engine().objects())
            if (r.name() == c.arg(0) && r.activeInHierarchy()) ++n;
        c.out() << "count " << c.arg(0) << " = " << n << "\n";
        return true;
    }

    static bool printText(const Call& c) {
        ObjectRef o = firstActiveNamed(c.engine(), c.arg(0));
        if (!o) return c.fail("no active object named " + c.arg(0));
        const Label* l = o.get<Label>();
        if (!l) return c.fail(c.arg(0) + " has no text label");
        c.out() << "text " << c.arg(0) << " = \"" << l->text << "\"\n";
        return true;
    }

    static bool printField(const Call& c) {
        void* target;
        const FieldInfo* f;
        if (!reachField(c, c.arg(0), target, f)) return false;
        c.out() << c.arg(0) << " = " << formatFieldValue(f->get(target)) << "\n";
        return true;
    }

    static bool printSprite(const Call& c) {
        const std::string& name = c.arg(0);
        ObjectRef o = describedObject(c.engine(), name);
        // No such object and an object without a Sprite read the same here; a Sprite whose picture
        // has no name prints "none" instead.
        const Sprite* s = o ? o.get<Sprite>() : nullptr;
        if (!s) {
            c.out() << "sprite " << name << " missing\n";
            return true;
        }
        const std::string& picture = pictureName(s->picture);
        c.out() << "sprite " << name << " = " << (picture.empty() ? "none" : picture)
                << " alpha=" << fmt(s->color.a) << "\n";
        return true;
    }

    static bool printCue(const Call& c) {
        // The reader comes from the class registry and can be unset, so it is tested before the
        // object is looked for.
        ClassRegistry::CueReader read = c.runner.m_classes.cueReader();
        if (!read) return c.fail("this game marks nothing with a cue");
        ObjectRef o = firstActiveNamed(c.engine(), c.arg(0));
        if (!o) return c.fail("no active object named " + c.arg(0));
        c.out() << "cue " << c.arg(0) << " = " << read(o) << "\n";
        return true;
    }

    static bool printLog(const Call& c) {
        for (const LogLine& l : c.engine().log().take())
            c.out() << (l.error ? "error: " : "log: ") << l.text << "\n";
        return true;
    }

    static bool printSounds(const Call& c) {
        // With another output in use the recorder's list doesn't show what was played, and
        // printing nothing would look like silence.
        if (&audioOut() != &recordingAudioOut())
            return c.fail(
                "print sounds lists the headless recorder's plays, but the sound goes to a sound device");
        const std::vector<RecordingAudioOut::Played>& played = recordingAudioOut().played;
        // A reference, so the loop moves the runner's own mark and each play is listed once. With
        // 5 plays and a mark of 3 it prints entries 3 and 4 and leaves the mark at 5; a second
        // call prints nothing until more is played. This counts on the list only growing.
        std::size_t& listed = c.runner.m_soundsListed;
        for (; listed < played.size(); ++listed)
            c.out() << "sound: " << clipName(played[listed].clip) << "\n";
        return true;
    }

    static bool ad(const Call& c) {
        // Tested before handing on, so adFill, adWatch and adClose can use current() without a
        // null test of their own.
        if (!ads::AdNetwork::current()) return c.fail("no advertising network in this game");
        return subcommand(c);
    }

    static bool adFill(const Call& c) {
        static const std::pair<const char*, ads::Fill> fills[] = {
            {"on", ads::Fill::On}, {"off", ads::Fill::Off}, {"broken", ads::Fill::Broken}};
        for (auto& [name, fill] : fills)
            if (c.arg(0) == name) {
                ads::AdNetwork::current()->setFill(fill);
                return true;
            }
        return c.usage();
    }

    static bool adWatch(const Call& c) {
        ads::AdNetwork* net = ads::AdNetwork::current();
        // Asked first, so watch is called only with an advert showing; adClose keeps the same
        // rule.
        if (!net->showing()) return c.fail("no advert is on screen");
        net->watch();
        return true;
    }

    static bool adClose(const Call& c) {
        ads::AdNetwork* net = ads::AdNetwork::current();
        if (!net->showing()) return c.fail("no advert is on screen");
        net->close();
        return true;
    }

    // ------------------------------------------------------------ the tables

    static const Table& top() {
        static constexpr Misuse kTable = Misuse::Table;
        // The tables are linked by address, so a table has to be defined before the row that
        // points to it, and being static they last for the Calls and usage lines that refer to
        // them. A new command takes a handler and a row; dispatch, the usage lines and --help
        // follow from the row.
        static const Row storeRows[] = {
            {"set", "KEY VALUE", "", storeSet},
            {"get", "KEY", "", storeGet},
        };
        static const Table store{"store", Listing::Spelled, storeRows};
        // field answers a wrong number of words with its own usage line, the other rows with the
        // table's: "print field" gives "usage: print field CLASS.FIELD", while "print text" lists
        // what print accepts.
        static const Row printRows[] = {
            {"scene", "", "", printScene, nullptr, kTable},
            {"timescale", "", "", printTimescale, nullptr, kTable},
            {"frame", "", "", printFrame, nullptr, kTable},
            {"object", "NAME", "", printObject, nullptr, kTable},
            {"count", "NAME", "", printCount, nullptr, kTable},
            {"text", "NAME", "", printText, nullptr, kTable},
            {"field", "CLASS.FIELD", "", printField},
            {"log", "", "", printLog, nullptr, kTable},
            {"ad", "", "", printAd, nullptr, kTable, false},
            {"sounds", "", "", printSounds, nullptr, kTable, false},
            {"sprite", "NAME", "", printSprite, nullptr, kTable, false},
            {"time", "", "", printTime, nullptr, kTable, false},
            {"cue", "NAME", "", printCue, nullptr, kTable, false},
        };
        static const Table print{"print", Listing::Compact, printRows};
        static const Row adRows[] = {
            {"fill", "on|off|broken", "", adFill, nullptr, kTable},
            {"watch", "", "", adWatch, nullptr, kTable},
            {"close", "", "", adClose, nullptr, kTable},
        };
        static const Table adTable{"ad", Listing::Spelled, adRows};
        // "key back" is the line key's usage has always named; the keys that go down and up are
        // listed at the top of scenario.h.
        static const Row keyRows[] = {
            {"back", "", "", keyBack},
            {"down", "KEY", "", keyDown, nullptr, Misuse::Own, false},
            {"up", "KEY", "", keyUp, nullptr, Misuse::Own, false},
        };
        static const Table keyTable{"key", Listing::Spelled, keyRows};
        static const Row padRows[] = {
            {"plug", "", "", padPlug},
            {"unplug", "", "", padUnplug},
            {"down", "BUTTON", "", padDown},
            {"up", "BUTTON", "", padUp},
        };
        static const Table padTable{"pad", Listing::Spelled, padRows};
        static const Row rightRows[] = {
            {"down", "X Y", "", rightDown},
            {"drag", "X Y", "", rightDrag},
            {"up", "", "", rightUp},
        };
        static const Table rightTable{"right", Listing::Spelled, rightRows};
        static const Row controllerRows[] = {
            {"added", "PAD", "", controllerAdded},
            {"removed", "PAD", "", controllerRemoved},
            {"button", "PAD BUTTON down|up", "", controllerButton},
            {"stick", "PAD X Y", "", controllerStick},
        };
        static const Table controllerTable{"controller", Listing::Spelled, controllerRows};
        static const Row focusRows[] = {
            {"lost", "", "", focusLost},
        };
        static const Table focusTable{"focus", Listing::Spelled, focusRows};
        // Rows that point to a further table leave their args empty, since that table does the
        // counting. ad has a handler of its own instead of subcommand, for its test that a network
        // exists.
        static const Row rows[] = {
            {"store", "", "", subcommand, &store},
            {"load", "SCENE", "", load},
            {"frames", "N", " (N a whole number, 0 or more)", frames},
            {"seconds", "S", " (S 0 or more)", seconds},
            {"timescale", "X", " (X 0 or more)", timescale},
            {"call", "CLASS.OPERATION [INT]", "", call},
            {"set", "CLASS.FIELD VALUE", "", set},
            {"spawn", "NAME", "", spawn},
            {"down", "X Y", "", down},
            {"drag", "X Y", "", drag},
            {"up", "", "", up},
            {"tap", "NAME", "", tap},
            {"touch", "FINGER began|moved|stationary|ended|cancelled X Y", "", touch},
            {"key", "", "", subcommand, &keyTable},
            {"pad", "", "", subcommand, &padTable},
            {"stick", "X Y", "", stick},
            {"right", "", "", subcommand, &rightTable},
            {"seed", "N", " (N a whole number)", seed},
            {"screen", "W H", " (W and H pixels, more than 0)", screen},
            {"dt", "SECONDS", " (SECONDS 0 or more)", dt},
            {"pointer", "down|drag|up ID X Y", "", pointerEvent},
            {"secondary", "down|drag|up X Y", "", secondaryEvent},
            {"wheel", "NOTCHES", "", wheel},
            {"controller", "", "", subcommand, &controllerTable},
            {"focus", "", "", subcommand, &focusTable},
            {"move", "NAME X Y", "", move},
            {"active", "NAME 0|1", "", active},
            {"print", "", "", subcommand, &print},
            {"ad", "", "", ad, &adTable},
        };
        static const Table table{"", Listing::Spelled, rows};
        return table;
    }

    static void describe(const Table& t, std::vector<CommandRow>& out) {
        // Each row comes before the rows under it: "store", "store set", "store get". The prefix
        // is taken from the row's own table alone, so a table's words have to hold every word that
        // leads to it.
        for (const Row& row : t.rows) {
            out.push_back({wordsOf(t, row), std::string(row.args), std::string(row.note),
                           row.misuse == Misuse::Table, row.listed, row.sub != nullptr});
            if (row.sub) describe(*row.sub, out);
        }
    }
};

std::vector<ScenarioRunner::CommandRow> ScenarioRunner::commands() {
    std::vector<CommandRow> out;
    Commands::describe(Commands::top(), out);
    return out;
}

bool ScenarioRunner::runLine(const std::string& raw) {
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word starts a
    // comment too, so "tap A#1" runs as "tap A". A line with nothing left counts as done.
    std::vector<std::string> w = split(raw.substr(0, raw.find('#')));
    if (w.empty()) return true;
    return Commands::dispatch(*this, w, Commands::top(), 0);
}

int scenarioMain(int argc, char** argv, void (*registerGame)(Engine&, ClassRegistry&),
                 void (*focusLost)(Engine&)) {
    // The command line is read in full, then the script is opened, and only then is the game
    // built, so a mistake in either of the first two ends the program before the save is opened.
    HeadlessOptions opt;
    std::string script;
    bool timing = false;
    // Returns 2 so that a bad command line can end with return usage(). --help prints the same
    // text but ignores that value and returns 0.
    auto usage = [&] {
        std::cerr
            << "usage: fishbone-sim [--seed N] [--dt SECONDS] [--store PATH|:memory:] [--timing] SCRIPT\n"
               "       (SCRIPT - reads standard input)\n"
               "exit codes: 0 done, 2 a bad command line or a script line that can't run, 3 the saved\n"
               "progress can't be opened safely, 5 the save is in use by another game, 6 the last\n"
               "changes could not be saved\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i on to the option's value, so the loop doesn't read it again as an argument. Null
        // means the option was the last word.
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
            // The script's commands, straight from the runner's own table, so the help can't fall
            // behind what a script may say.
            std::cerr << "script commands (one a line; \"#\" starts a comment):\n";
            for (const ScenarioRunner::CommandRow& row : ScenarioRunner::commands())
                if (!row.hasSubcommands)
                    std::cerr << "  " << row.words << (row.args.empty() ? "" : " " + row.args) << row.note
                              << "\n";
            return 0;
        } else if (script.empty()) {
            // The first word that matches no option names the script; a second one is refused.
            script = a;
        } else {
            return usage();
        }
    }
    if (script.empty()) return usage();

    // A regular file or a pipe, never a folder or a device (/dev/zero would never end a line).
    std::unique_ptr<ScriptFile> file;
    // An istream doesn't own its buffer, so file has to outlive it: declared earlier, it is
    // destroyed later. in points either into this optional or at std::cin.
    std::optional<std::istream> fromFile;
    std::istream* in = &std::cin;
    if (script != "-") {
        std::string why;
        int fd = openScript(script, &why);
        if (fd < 0) {
            std::cerr << "fishbone-sim: can't read " << script << ": " << why << "\n";
            return 2;
        }
        file = std::make_unique<ScriptFile>(fd);
        in = &fromFile.emplace(file.get());
    }
    std::string storeWarning;
    std::unique_ptr<HeadlessGame> game;
    // The store is opened inside the constructor, so after either error there is no game and
    // nothing to shut down.
    try {
        game = std::make_unique<HeadlessGame>(opt, registerGame, &storeWarning);
    } catch (const SaveInUseError& e) {
        std::cerr << "fishbone-sim: " << e.what() << "\n";
        return kSaveInUseExit;
    } catch (const StoreError& e) {
        std::cerr << "fishbone-sim: " << e.what() << "\n";
        return 3;
    }
    if (!storeWarning.empty()) std::cerr << "fishbone-sim: " << storeWarning << "\n";
    // The runner steps the engine with its own copy of the frame time, which the dt command can
    // change; opt keeps the starting value.
    ScenarioRunner runner(game->engine(), game->classes(), opt.frameSeconds, std::cout, std::cerr);
    runner.keepTiming = timing;
    if (focusLost) runner.focusLost = focusLost;
    int code = runner.run(*in);
    if (timing && !runner.frameMillis().empty()) {
        // A copy is sorted, so the runner's list stays in frame order. For 200 frames p50 is entry
        // 100, p99 is entry 198 and the largest is entry 199. With no frames this is skipped,
        // since the mean would divide by zero and there would be no entry to read.
        std::vector<double> ms = runner.frameMillis();
        double total = 0;
        for (double m : ms) total += m;
        std::sort(ms.begin(), ms.end());
        std::printf("timing: frames=%zu mean_ms=%.4f p50_ms=%.4f p99_ms=%.4f max_ms=%.4f\n", ms.size(),
                    total / double(ms.size()), ms[ms.size() / 2],
                    ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
    }
    // The last commit waits a moment for a lock; what it can't write is lost, and said so.
    game->engine().shutdown();
    // Asked only after shutdown, which makes the last commit. Lost changes outrank the script's
    // result, so a script that failed with 2 still ends with kLastChangesLostExit. The game's
    // destructor calls shutdown once more on the way out, so it has to bear a second call.
    return game->engine().lastChangesLost() ? kLastChangesLostExit : code;
}

}  // namespace fb
