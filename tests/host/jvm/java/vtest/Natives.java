// Test hooks into the game library: send messages, install handlers, read what arrived.
package vtest;

final class Natives {
    private Natives() {}

    static native String bridgeKind();
    static native String send(int code, String argument);
    static native String sendFromThread(int code, String argument);
    static native String jfunc(String className, String methodName, int code, String argument);
    static native void installRecorder();
    static native int inboundCount();
    static native String lastInbound();
    static native int lastInboundBytes();
    static native void installGame();
    static native void registerResult(int type);
    static native String results();
}
