// Ease wrappers: they feed a curve of the elapsed fraction to the action they wrap. Every curve maps
// 0 to 0 and 1 to 1 exactly.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace vt {

namespace ease {
// For in, out and inOut a rate of 1 is linear. With rate 2, in(0.5) is 0.25 and out(0.5) about
// 0.71; out undoes in at the same rate, and a rate below 1 swaps their characters.
float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
// The period is the length of one swing as a fraction of the whole run: 0.3 fits a little over
// three swings.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
}  // namespace ease

// Base of the eases: it lasts as long as the action it wraps and starts and stops together with
// it. A subclass supplies only the curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Must succeed before the ease is started, since the other methods use inner_ without a test.
    // Returns false on null; the duration is read once, here.
    bool initWithAction(ActionInterval* action);

protected:
    // update() asks for it only strictly between 0 and 1, so a subclass need not handle the ends.
    virtual float curve(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// Each class declared this way needs a matching definition of create() and curve() in the source
// file.
#define VT_DECLARE_EASE(Name)                        \
    class Name : public ActionEase {                 \
    public:                                          \
        static Name* create(ActionInterval* action); \
                                                     \
    protected:                                       \
        float curve(float t) const override;         \
    };

// The default rate is replaced by the one create() is given.
#define VT_DECLARE_RATE_EASE(Name)                               \
    class Name : public ActionEase {                             \
    public:                                                      \
        static Name* create(ActionInterval* action, float rate); \
                                                                 \
    protected:                                                   \
        float curve(float t) const override;                     \
        float rate_ = 2;                                         \
    };

VT_DECLARE_RATE_EASE(EaseIn)
VT_DECLARE_RATE_EASE(EaseOut)
VT_DECLARE_RATE_EASE(EaseInOut)
VT_DECLARE_EASE(EaseBackIn)
VT_DECLARE_EASE(EaseBackOut)
VT_DECLARE_EASE(EaseBackInOut)
VT_DECLARE_EASE(EaseSineIn)
VT_DECLARE_EASE(EaseSineOut)
VT_DECLARE_EASE(EaseSineInOut)

#define VT_DECLARE_ELASTIC_EASE(Name)                                     \
    class Name : public ActionEase {                                      \
    public:                                                               \
        static Name* create(ActionInterval* action, float period = 0.3f); \
                                                                          \
    protected:                                                            \
        float curve(float t) const override;                              \
        float period_ = 0.3f;                                             \
    };

VT_DECLARE_ELASTIC_EASE(EaseElasticIn)
VT_DECLARE_ELASTIC_EASE(EaseElasticOut)
VT_DECLARE_ELASTIC_EASE(EaseElasticInOut)

#undef VT_DECLARE_EASE
#undef VT_DECLARE_RATE_EASE
#undef VT_DECLARE_ELASTIC_EASE

}  // namespace vt
