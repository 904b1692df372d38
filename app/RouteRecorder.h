// Remembers the main-scene routes a layer received, in order, so the routing can be checked while the
// layer's own rules are still being built.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class RouteRecorder {
public:
    // "cb_moving -102 0.5": the route and its arguments.
    const std::vector<std::string>& getReceived() const { return received; }
    void clearReceived() { received.clear(); }

protected:
    void record(const char* route) { received.emplace_back(route); }
    void record(const char* route, double a) { received.push_back(format(route, &a, 1)); }
    void record(const char* route, double a, double b) {
        double values[] = {a, b};
        received.push_back(format(route, values, 2));
    }
    void record(const char* route, double a, double b, double c) {
        double values[] = {a, b, c};
        received.push_back(format(route, values, 3));
    }

private:
    static std::string format(const char* route, const double* values, int count) {
        std::string text = route;
        char number[32];
        for (int i = 0; i < count; ++i) {
            std::snprintf(number, sizeof number, " %g", values[i]);
            text += number;
        }
        return text;
    }
    std::vector<std::string> received;
};
