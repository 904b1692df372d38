// A stand-in for the app's QuorFacebook host class: answers as the test script says.
package com.quorbel.quorfacebook;

public final class QuorFacebook {
    private QuorFacebook() {}

    public static String invokePlat(int code, String argument) {
        return vtest.HostScript.answer("QuorFacebook", code, argument);
    }

    public static native String invokeGame(int type, String payload);
}
