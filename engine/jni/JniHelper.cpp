// The JNI layer: VM bookkeeping, thread attachment, UTF-8 <-> UTF-16 and static String calls.
#include "engine/jni/JniHelper.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

#include "engine/base/Report.h"

namespace vt {

namespace {

// Atomic because getEnv may read it on a different thread from the one that stored it.
std::atomic<JavaVM*> gVm{nullptr};

// Detaches a thread that getEnv attached, when the thread ends; threads the VM started stay attached.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at text[i], advancing i; a malformed sequence costs one byte and gives U+FFFD.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and pass
    // the ASCII test below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. Anything lower is an overlong form: C0
    // 80 decodes to 0, which is below 0x80, and is rejected.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // Must come before the loop, which reads up to text[i + length - 1].
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skipping only the lead byte gives the next byte its own chance: C3 41 becomes U+FFFD
            // followed by 'A'.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Expects a valid code point. Surrogates are not filtered here; toStdString replaces unpaired ones
// before calling.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A throwing host method is a host fault worth one line, once per method.
void reportThrow(const std::string& classPath, const std::string& methodName) {
    // Calls can come from several threads, and the lock covers both the lookup and the insert, so
    // two threads cannot both report the same method.
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string name = classPath + "." + methodName;
    if (reported.insert(name).second) {
        report("Java method %s threw; its answers count as empty", name.c_str());
    }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    gVm.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return gVm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other errors, such as an unsupported JNI
    // version, end here.
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Reached only when this call did the attaching. Later calls on the thread get JNI_OK above,
    // and a thread that was already attached keeps a null vm here, so its end detaches nothing.
    tAttachment.vm = vm;
    return env;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, not characters. GetStringRegion copies into this buffer, so
    // there is nothing to release afterwards.
    std::u16string units(static_cast<size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra ++i steps over the low half, which would otherwise be read again as an
            // unpaired surrogate.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

jstring JniHelper::newJString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units;
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Moves i on by at least one byte even for bad input, so the loop needs no increment and
        // still ends.
        const char32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    // The length is passed explicitly, so embedded zero characters survive. NewString returns null
    // with an exception pending when memory runs out.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniHelper::callStaticStringMethod(const std::string& classPath, const std::string& methodName,
                                              int code, const std::string& argument) {
    JNIEnv* env = getEnv();
    if (!env) return "";
    jclass cls = env->FindClass(classPath.c_str());
    if (!cls) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        return "";
    }
    jmethodID method =
        env->GetStaticMethodID(cls, methodName.c_str(), "(ILjava/lang/String;)Ljava/lang/String;");
    if (!method) {
        env->ExceptionClear();
        // On a thread attached by getEnv no return to Java frees local references, so each path
        // deletes the ones it holds.
        env->DeleteLocalRef(cls);
        return "";
    }
    jstring jargument = newJString(env, argument);
    if (!jargument) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return "";
    }
    jobject result = env->CallStaticObjectMethod(cls, method, static_cast<jint>(code), jargument);
    // Remembered before clearing, because the references must be deleted whether or not the method
    // threw.
    const bool threw = env->ExceptionCheck();
    if (threw) env->ExceptionClear();
    env->DeleteLocalRef(jargument);
    env->DeleteLocalRef(cls);
    if (threw) {
        if (result) env->DeleteLocalRef(result);
        reportThrow(classPath, methodName);
        return "";
    }
    if (!result) return "";
    std::string answer = toStdString(env, static_cast<jstring>(result));
    env->DeleteLocalRef(result);
    return answer;
}

}  // namespace vt
