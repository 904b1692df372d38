// A stand-in for the app's QuorPlatform host class: answers as the test script says.
package com.quorbel.quorplatform;

public final class QuorPlatform {
    private QuorPlatform() {}

    public static String invokePlat(int code, String argument) {
        return vtest.HostScript.answer("QuorPlatform", code, argument);
    }

    public static native String invokeGame(int type, String payload);
}
