/*
 * Turns a recorded session into text and back. formatHeader and formatEvent write the lines; load
 * reads a file into memory for parse, which walks one Cursor through readHeader and then through
 * the records, readFields taking the part after the kind letter. Writer and reader share no table
 * of fields, so a field added, moved or dropped on one side needs the same change on the other.
 * The Cursor's readers return false on failure, so they chain with && and stop at the first bad
 * field.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Bounds past any real session, so a damaged count cannot make the reader allocate without end.
constexpr uint64_t kMaxFrame = uint64_t(1) << 40;
constexpr size_t kMaxStoreEntries = 100000;
constexpr size_t kMaxFileBytes = size_t(1) << 30;

// The length goes first, so the reader copies that many bytes without looking for a terminator:
// "offline" becomes 7:offline, an empty string 0: alone.
void appendString(std::string& out, const std::string& text) {
    out += std::to_string(text.size());
    out += ':';
    out += text;
}

// Nine significant digits are enough for Cursor::real to get the same float back, so a replay is
// fed the recorded values and not rounded ones.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Reads the text left to right; the first failure keeps its offset and message.
class Cursor {
public:
    explicit Cursor(const std::string& text) : text_(text) {}

    size_t offset() const { return at_; }
    bool atEnd() const { return at_ >= text_.size(); }
    // The message itself marks the failure, so fail must be given a text that is not empty.
    bool failed() const { return !error_.empty(); }
    std::string error() const { return "offset " + std::to_string(errorAt_) + ": " + error_; }
    bool fail(const std::string& what) { return failAt(at_, what); }
    // Returns false so that a reader can report and give up in one statement. parse passes the
    // record's own start when the fault is in a number it has already read past.
    bool failAt(size_t at, const std::string& what) {
        if (error_.empty()) {
            error_ = what;
            errorAt_ = at;
        }
        return false;
    }

    // at_ moves only over characters that are there, so it never exceeds the text's size. compare
    // relies on that, since it throws for a start past the end; at the very end it sees an empty
    // piece and the word fails.
    bool word(const char* expected) {
        std::string_view want(expected);
        if (text_.compare(at_, want.size(), want) != 0) return fail("expected '" + std::string(want) + "'");
        at_ += want.size();
        return true;
    }
    bool space() { return take(' ', "expected a space"); }
    bool newline() { return take('\n', "expected the end of the line"); }
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }

    template <typename T>
    bool integer(T& out, int base = 10) {
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        // from_chars takes no leading space or plus sign and reports a value too big for T, so
        // both fail here. It stops at the first character that is no digit: "12 T" gives 12 and
        // leaves the space for the next reader.
        auto [ptr, ec] = std::from_chars(begin, end, out, base);
        if (ec != std::errc() || ptr == begin) return fail("expected a whole number");
        at_ += static_cast<size_t>(ptr - begin);
        return true;
    }
    // The field is cut out first because strtof needs a terminated string and would otherwise read
    // on into the text. All of it must be used up, so "1.5x" fails, and so do nan and inf.
    bool real(float& out) {
        size_t end = text_.find_first_of(" \n", at_);
        if (end == std::string::npos) end = text_.size();
        std::string token = text_.substr(at_, end - at_);
        char* stop = nullptr;
        out = std::strtof(token.c_str(), &stop);
        // An empty token needs its own test: strtof then stops at its start, which is also its
        // end, and the second test alone would accept it.
        if (token.empty() || stop != token.c_str() + token.size() || !std::isfinite(out))
            return fail("expected a finite number");
        at_ = end;
        return true;
    }
    bool string(std::string& out) {
        size_t length = 0;
        if (!integer(length)) return false;
        if (!take(':', "expected ':' after a string's length")) return false;
        // Compared with what is left, as at_ + length could wrap round for a huge length and seem
        // to fit.
        if (length > text_.size() - at_) return fail("a string runs past the end of the file");
        out.assign(text_, at_, length);
        at_ += length;
        return true;
    }

private:
    bool take(char c, const char* what) {
        if (!peek(c)) return fail(what);
        ++at_;
        return true;
    }

    // A reference, not a copy: the text must outlive the cursor, so do not build one from a
    // temporary.
    const std::string& text_;
    size_t at_ = 0;
    std::string error_;
    size_t errorAt_ = 0;
};

bool readHeader(Cursor& in, ReplayFile& file) {
    if (!in.word(ReplayFile::kMagic) || !in.space() || !in.integer(file.format) || !in.newline())
        return false;
    // Checked before the other lines are read, so a file of another format is reported by its
    // number and not by the first line that happens to differ.
    if (file.format != ReplayFile::kFormat)
        return in.fail("format " + std::to_string(file.format) + ", this program reads format " +
                       std::to_string(ReplayFile::kFormat));
    int dw = 0, dh = 0;
    std::string lrand;
    bool ok = in.word("version ") && in.string(file.version) && in.newline() && in.word("design ") &&
              in.integer(dw) && in.space() && in.integer(dh) && in.newline() && in.word("frame ") &&
              in.integer(file.frameWidth) && in.space() && in.integer(file.frameHeight) && in.newline() &&
              in.word("host ") && in.string(file.host) && in.newline() && in.word("seeds ") &&
              in.integer(file.randomSeed) && in.space() && in.integer(file.arc4Seed) && in.space() &&
              in.integer(file.lrand48State, 16) && in.newline();
    if (!ok) return false;
    if (dw <= 0 || dh <= 0 || file.frameWidth <= 0 || file.frameHeight <= 0 || dw > 16384 || dh > 16384 ||
        file.frameWidth > 16384 || file.frameHeight > 16384)
        return in.fail("sizes are from 1 to 16384");
    // Any bit from 48 up survives the shift: ffffffffffff gives 0 and passes, 1000000000000 gives
    // 1 and fails.
    if (file.lrand48State >> 48) return in.fail("the lrand48 state has 48 bits");
    file.design = vt::Size(static_cast<float>(dw), static_cast<float>(dh));
    size_t entries = 0;
    if (!in.word("store ") || !in.integer(entries) || !in.newline()) return false;
    if (entries > kMaxStoreEntries) return in.fail("too many store entries");
    // If a key comes twice the later value wins; formatHeader writes from a map, so its own files
    // hold each key once.
    for (size_t i = 0; i < entries; ++i) {
        std::string key, value;
        if (!in.word("entry ") || !in.string(key) || !in.space() || !in.string(value) || !in.newline())
            return false;
        file.store[key] = value;
    }
    return in.word("begin") && in.newline();
}

// Expects e.kind set and the cursor just behind the kind letter, so every field begins with its
// space. It stops before the line's end, which parse checks. Ranges are tested after the fields
// are read, so those errors point behind the last field.
bool readFields(Cursor& in, ReplayEvent& e) {
    using Kind = ReplayEvent::Kind;
    auto sp = [&] { return in.space(); };
    switch (e.kind) {
        case Kind::Touch:
            if (!(sp() && in.integer(e.a) && sp() && in.integer(e.b) && sp() && in.real(e.at.x) && sp() &&
                  in.real(e.at.y)))
                return false;
            return e.a >= 0 && e.a <= 3 ? true : in.fail("a touch phase is 0 to 3");
        case Kind::Key:
            if (!(sp() && in.integer(e.a) && sp() && in.integer(e.b))) return false;
            return e.b == 0 || e.b == 1 ? true : in.fail("a key is pressed (1) or released (0)");
        case Kind::App:
            if (!(sp() && in.integer(e.a))) return false;
            return e.a >= 0 && e.a <= 2 ? true : in.fail("an application event is 0 to 2");
        case Kind::Size: {
            if (!(sp() && in.real(e.size.width) && sp() && in.real(e.size.height) && sp() &&
                  in.real(e.area.origin.x) && sp() && in.real(e.area.origin.y) && sp() &&
                  in.real(e.area.size.width) && sp() && in.real(e.area.size.height)))
                return false;
            // Only the frame is held to a range. The area need only be finite, since an empty one
            // has a meaning of its own.
            bool sane =
                e.size.width >= 1 && e.size.height >= 1 && e.size.width <= 16384 && e.size.height <= 16384;
            return sane ? true : in.fail("a frame is from 1 to 16384 pixels a side");
        }
        case Kind::Step:
            if (!(sp() && in.real(e.step))) return false;
            return e.step >= 0 && e.step <= 1 ? true : in.fail("a time step is from 0 to 1 s");
        case Kind::Message:
            return sp() && in.integer(e.a) && sp() && in.string(e.text) && sp() && in.string(e.answer);
        case Kind::Post:
            if (!(sp() && in.integer(e.a) && sp() && in.integer(e.b) && sp() && in.real(e.step) && sp() &&
                  in.string(e.text)))
                return false;
            if (e.b != 0 && e.b != 1) return in.fail("a post is by a message (1) or not (0)");
            return e.step >= 0 && e.step <= 3600 ? true : in.fail("a delay is from 0 to 3600 s");
        case Kind::Clock:
            return sp() && in.integer(e.time);
        case Kind::Check:
            return sp() && in.integer(e.digest.score) && sp() && in.integer(e.digest.purse) && sp() &&
                   in.integer(e.digest.state) && sp() && in.integer(e.digest.floors) && sp() &&
                   in.integer(e.digest.poses, 16);
        case Kind::End:
            return true;
    }
    // knownKind has already turned other letters away, so this is reached only by a letter listed
    // there without a case here.
    return in.fail("unknown record");
}

// The letters must match the values of ReplayEvent::Kind, as parse casts the character straight to
// it. The view leaves out the literal's terminator, so '\0' is not found.
bool knownKind(char c) {
    return std::string_view("TKASDMPCXE").find(c) != std::string_view::npos;
}

}  // namespace

std::string ReplayFile::formatHeader(const ReplayFile& file) {
    std::string out = std::string(kMagic) + " " + std::to_string(file.format) + "\nversion ";
    appendString(out, file.version);
    // Holds only fixed words and numbers, whose length is bounded; version and host can be of any
    // length and go through appendString.
    char line[160];
    std::snprintf(line, sizeof line, "\ndesign %d %d\nframe %d %d\nhost ",
                  static_cast<int>(file.design.width), static_cast<int>(file.design.height), file.frameWidth,
                  file.frameHeight);
    out += line;
    appendString(out, file.host);
    std::snprintf(line, sizeof line, "\nseeds %" PRIu32 " %" PRIu32 " %" PRIx64 "\nstore %zu\n",
                  file.randomSeed, file.arc4Seed, file.lrand48State, file.store.size());
    out += line;
    // The count is already written, and readHeader reads exactly that many entries. The map gives
    // them in key order, so equal stores give equal text.
    for (const auto& [key, value] : file.store) {
        out += "entry ";
        appendString(out, key);
        out += ' ';
        appendString(out, value);
        out += '\n';
    }
    return out + "begin\n";
}

std::string ReplayFile::formatEvent(const ReplayEvent& e) {
    using Kind = ReplayEvent::Kind;
    std::string out = std::to_string(e.frame) + " " + static_cast<char>(e.kind);
    auto put = [&out](const std::string& field) {
        out += ' ';
        out += field;
    };
    auto putString = [&out](const std::string& text) {
        out += ' ';
        appendString(out, text);
    };
    switch (e.kind) {
        case Kind::Touch:
            for (const std::string& f :
                 {std::to_string(e.a), std::to_string(e.b), number(e.at.x), number(e.at.y)})
                put(f);
            break;
        case Kind::Key:
            put(std::to_string(e.a));
            put(std::to_string(e.b));
            break;
        case Kind::App:
            put(std::to_string(e.a));
            break;
        case Kind::Size:
            for (float f : {e.size.width, e.size.height, e.area.origin.x, e.area.origin.y, e.area.size.width,
                            e.area.size.height})
                put(number(f));
            break;
        case Kind::Step:
            put(number(e.step));
            break;
        case Kind::Message:
            put(std::to_string(e.a));
            putString(e.text);
            putString(e.answer);
            break;
        case Kind::Post:
            put(std::to_string(e.a));
            put(std::to_string(e.b));
            put(number(e.step));
            putString(e.text);
            break;
        case Kind::Clock:
            put(std::to_string(e.time));
            break;
        case Kind::Check: {
            char hash[16];
            // Padded to eight digits, so 1a is written 0000001a; the reader takes it in base 16
            // and the zeros change nothing.
            std::snprintf(hash, sizeof hash, "%08" PRIx32, e.digest.poses);
            for (int f : {e.digest.score, e.digest.purse, e.digest.state, e.digest.floors})
                put(std::to_string(f));
            put(hash);
            break;
        }
        case Kind::End:
            break;
    }
    return out + "\n";
}

// Starts from a fresh object, so nothing of an earlier file stays. On false it keeps what was read
// before the error, so callers should go by the result and not by the events.
bool ReplayFile::parse(const std::string& text, std::string& error) {
    *this = ReplayFile();
    Cursor in(text);
    if (!readHeader(in, *this)) {
        error = in.error();
        return false;
    }
    uint64_t last = 0;
    while (!in.atEnd()) {
        if (ended()) {
            in.fail("records after the end record");
            break;
        }
        ReplayEvent e;
        e.offset = in.offset();
        if (!in.integer(e.frame) || !in.space()) break;
        if (e.frame > kMaxFrame) {
            in.failAt(e.offset, "a frame number past any session");
            break;
        }
        // Equal frames are fine, since several records can belong to one frame: 12 after 12
        // passes, 12 after 40 does not.
        if (e.frame < last) {
            in.failAt(e.offset, "frames go backwards");
            break;
        }
        last = e.frame;
        // A line or text that ends where the letter should be gives '\0', which knownKind refuses.
        char kind = in.peek('\n') || in.atEnd() ? '\0' : text[in.offset()];
        if (!knownKind(kind)) {
            in.fail("unknown record kind");
            break;
        }
        in.word(std::string(1, kind).c_str());
        e.kind = static_cast<ReplayEvent::Kind>(kind);
        // A record is stored only once its newline has been read, so events holds whole records
        // and a last line cut short is an error.
        if (!readFields(in, e) || !in.newline()) break;
        events.push_back(std::move(e));
    }
    if (in.failed()) {
        error = in.error();
        return false;
    }
    return true;
}

bool ReplayFile::load(const std::string& path, std::string& error) {
    // Binary, because a translated line end would shift the byte counts of the strings and the
    // offsets in messages.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the replay '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad() || text.str().size() > kMaxFileBytes) {
        error = "cannot read the replay '" + path + "'";
        return false;
    }
    // An empty file also comes this far and fails at offset 0, where the magic is expected.
    if (!parse(text.str(), error)) {
        error = "the replay '" + path + "' is damaged at " + error;
        return false;
    }
    return true;
}

// A check at frame 60 comes after 60 steps and needs 60, while a touch at frame 60 goes into the
// next step and needs 61. The maximum is taken over all records because a check may follow that
// touch with the same number. Without records the answer is 0.
uint64_t ReplayFile::frames() const {
    if (ended()) return events.back().frame;
    uint64_t frames = 0;
    for (const ReplayEvent& e : events)
        frames = std::max(frames, e.kind == ReplayEvent::Kind::Check ? e.frame : e.frame + 1);
    return frames;
}
