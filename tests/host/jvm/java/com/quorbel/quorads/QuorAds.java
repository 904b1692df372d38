// A stand-in for the app's QuorAds host class: answers as the test script says.
package com.quorbel.quorads;

public final class QuorAds {
    private QuorAds() {}

    public static String invokePlat(int code, String argument) {
        return vtest.HostScript.answer("QuorAds", code, argument);
    }

    public static native String invokeGame(int type, String payload);
}
