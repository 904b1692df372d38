// A stand-in for the app's QuorVideo host class: answers as the test script says.
package com.quorbel.quorvideo;

public final class QuorVideo {
    private QuorVideo() {}

    public static String invokePlat(int code, String argument) {
        return vtest.HostScript.answer("QuorVideo", code, argument);
    }

    public static native String invokeGame(int type, String payload);
}
