// What the four stand-in host classes answer, and the order in which the game asked them.
package vtest;

import java.util.ArrayList;
import java.util.List;

public final class HostScript {
    private HostScript() {}

    public static final List<String> asked = new ArrayList<>();

    static synchronized List<String> takeAsked() {
        List<String> copy = new ArrayList<>(asked);
        asked.clear();
        return copy;
    }

    public static synchronized String answer(String hostClass, int code, String argument) {
        asked.add(hostClass + ":" + code);
        switch (code) {
            case 100: // the first class answers: nobody else is asked
                return hostClass.equals("QuorPlatform") ? "x" : "late";
            case 101: // empty and null answers pass the message on
                if (hostClass.equals("QuorVideo")) return null;
                return hostClass.equals("QuorFacebook") ? "fb" : "";
            case 102: // nobody answers
                return hostClass.equals("QuorAds") ? null : "";
            case 103: // a throwing class counts as empty
                if (hostClass.equals("QuorVideo")) throw new IllegalStateException("video host broke");
                if (hostClass.equals("QuorAds")) return "ads";
                return hostClass.equals("QuorFacebook") ? "fb" : "";
            case 104: // the argument arrives intact
                return hostClass.equals("QuorPlatform") ? "echo:" + argument : "";
            case 106: // a host that calls back into the game while answering
                if (!hostClass.equals("QuorPlatform")) return "";
                String inner = com.quorbel.quorplatform.QuorPlatform.invokeGame(1, "nested");
                return "nested:" + inner;
            case 107: // asked from a thread the VM did not start
                return hostClass.equals("QuorFacebook") ? "thread:" + argument : "";
            default:
                return "";
        }
    }
}
