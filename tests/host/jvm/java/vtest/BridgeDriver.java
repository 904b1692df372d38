// Drives the game's host bridge inside a real JVM, both ways. Arguments: "full" or "missing-ads" (the
// QuorAds class is not on the class path), the game library, the test-hook library.
package vtest;

import java.lang.reflect.Method;
import java.util.Arrays;
import java.util.List;

public final class BridgeDriver {
    private static int failures = 0;
    private static boolean full = true;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static void expect(Object actual, Object expected, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    // The classes a message goes through when none answers; a missing class is never asked.
    private static List<String> all(int code) {
        if (!full) return Arrays.asList("QuorPlatform:" + code, "QuorVideo:" + code, "QuorFacebook:" + code);
        return Arrays.asList("QuorPlatform:" + code, "QuorVideo:" + code, "QuorAds:" + code, "QuorFacebook:" + code);
    }

    public static void main(String[] args) throws Exception {
        full = args[0].equals("full");
        System.load(args[1]);
        System.load(args[2]);

        // Inbound before the game installs its handler: "" and nothing reaches the game.
        expect(com.quorbel.quorplatform.QuorPlatform.invokeGame(1, "early"), "", "callback before start-up");
        expect(Natives.bridgeKind(), "android", "bridge inside a JVM");

        // Outbound: classes asked in the fixed order, the first non-empty answer wins.
        HostScript.takeAsked();
        expect(Natives.send(100, ""), "x", "first class answers");
        expect(HostScript.takeAsked(), Arrays.asList("QuorPlatform:100"), "only the first class asked");
        expect(Natives.send(101, ""), "fb", "empty and null answers pass on");
        expect(HostScript.takeAsked(), all(101), "asking order");
        expect(Natives.send(102, ""), "", "nobody answers");
        expect(HostScript.takeAsked(), all(102), "everybody asked");
        expect(Natives.send(103, ""), full ? "ads" : "fb", "a throwing class counts as empty");
        expect(HostScript.takeAsked(),
               full ? Arrays.asList("QuorPlatform:103", "QuorVideo:103", "QuorAds:103")
                    : Arrays.asList("QuorPlatform:103", "QuorVideo:103", "QuorFacebook:103"),
               full ? "asked until QuorAds answered" : "a missing QuorAds is skipped");
        String text = "Zo\u00eb \u674e \ud83d\ude00 \"q\" \\ end";
        expect(Natives.send(104, text), "echo:" + text, "argument and answer keep every character");
        expect(Natives.send(104, ""), "echo:", "empty argument");
        expect(Natives.send(999, "x"), "", "unknown code");

        // A missing class or method, or a wrong signature, counts as "".
        expect(Natives.jfunc("com/quorbel/nope/Nope", "invokePlat", 1, ""), "", "missing class");
        expect(Natives.jfunc("com/quorbel/quorplatform/QuorPlatform", "noSuchMethod", 1, ""), "", "missing method");
        expect(Natives.jfunc("com/quorbel/quorplatform/QuorPlatform", "invokePlat", 100, ""), "x", "invokeJFunc");

        // A thread the VM did not start is attached for the call and detached after it.
        int threadsBefore = Thread.getAllStackTraces().size();
        expect(Natives.sendFromThread(107, "t1"), "thread:t1", "message from a native thread");
        expect(Natives.sendFromThread(107, "t2"), "thread:t2", "a second native thread");
        expect(Thread.getAllStackTraces().size(), threadsBefore, "native threads detached again");

        // Inbound through every entry point, with a recording handler.
        Natives.installRecorder();
        expect(com.quorbel.quorplatform.QuorPlatform.invokeGame(5, "p"), "answer:5", "QuorPlatform entry point");
        expect(com.quorbel.quorvideo.QuorVideo.invokeGame(6, "p"), "answer:6", "QuorVideo entry point");
        expect(com.quorbel.quorfacebook.QuorFacebook.invokeGame(7, "p"), "answer:7", "QuorFacebook entry point");
        int expectedCount = 3;
        if (full) {
            Method ads = Class.forName("com.quorbel.quorads.QuorAds").getMethod("invokeGame", int.class, String.class);
            expect(ads.invoke(null, 8, "p"), "answer:8", "QuorAds entry point");
            expectedCount++;
        }
        expect(Natives.inboundCount(), expectedCount, "callbacks that reached the game");
        expect(com.quorbel.quorvideo.QuorVideo.invokeGame(9, null), "", "null payload answered");
        expect(Natives.inboundCount(), expectedCount, "a null payload does not reach the game");
        String emoji = "Zo\u00eb \ud83d\ude00";
        com.quorbel.quorfacebook.QuorFacebook.invokeGame(10, emoji);
        expect(Natives.lastInbound(), "10|" + emoji, "payload characters");
        expect(Natives.lastInboundBytes(), 9, "payload as standard UTF-8 (4 bytes for the emoji)");
        // A host that calls back while answering a message.
        expect(Natives.send(106, ""), "nested:answer:1", "callback from inside a host answer");
        expect(Natives.lastInbound(), "1|nested", "nested callback payload");

        // The game's own receiver: one-shot result handler, "" answers.
        Natives.installGame();
        Natives.registerResult(514);
        expect(com.quorbel.quorvideo.QuorVideo.invokeGame(514, "true"), "", "the game answers callbacks with \"\"");
        com.quorbel.quorfacebook.QuorFacebook.invokeGame(514, "true");
        expect(Natives.results(), "true", "the video handler ran once");

        if (failures == 0) System.out.println("host bridge: all checks passed (" + args[0] + ")");
        System.exit(failures == 0 ? 0 : 1);
    }
}
