/*
 * Fills the component registry with the types, fields and methods that a layout file can use. A
 * field is a setter that converts a FieldValue and stores the result in the component, and small
 * templates add the sets of fields that several types share. Fields that point at another object
 * hand a callback to ObjectRef and hold their owner through a Ref, so an owner that has gone is
 * skipped. Values that do not fit are reported by throwing LayoutError. One public function runs
 * the groups in turn, and the transform group also reads its own entries back to change how they
 * are added.
 */
#include "engine/layout/EngineComponents.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/layout/DemoTapCounter.h"
#include "engine/layout/EventBinding.h"
#include "engine/layout/FieldSetters.h"
#include "engine/layout/LayoutAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SortingGroup.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {

namespace {

// Turns a name into its enum value by comparing it with each pair in order. The match is exact, so
// case and stray spaces count. No default exists: a name outside the list throws.
template <class E>
E ParseEnum(const FieldValue& v, std::initializer_list<std::pair<const char*, E>> names) {
  std::string options;
  for (const auto& [name, value] : names) {
    if (v.Text() == name) return value;
    // The list of options grows as names fail to match, so it is complete by the time the error is
    // thrown. For the Fit names it reads "Unconstrained, PreferredSize".
    options += options.empty() ? name : std::string(", ") + name;
  }
  throw LayoutError("expected one of " + options + ", got \"" + v.String() + "\"");
}

// Empty text means no sprite and gives null, which lets a layout clear the field. A name that is
// given but not found throws instead, so a misspelt sprite does not pass as an intended blank.
std::shared_ptr<Sprite> SpriteField(const FieldValue& v) {
  if (v.Text().empty()) return nullptr;
  auto sprite = LayoutAssets::FindSprite(v.Text());
  if (!sprite) throw LayoutError("no sprite \"" + v.String() + "\"");
  return sprite;
}

// A reference to a component of type C on the object at the field's path.
template <class C>
void ComponentRef(const FieldValue& v, const char* what, std::function<void(C*)> assign) {
  // The path is copied into the callback for its error message, so the callback does not depend on
  // the FieldValue. `what` is kept as a bare pointer and must outlive the callback too, which the
  // string literals passed by the callers do.
  std::string path = v.String();
  v.ObjectRef([assign = std::move(assign), path, what](GameObject* target) {
    C* component = target->GetComponent<C>();
    if (!component) throw LayoutError(std::string("no ") + what + " on \"" + path + "\"");
    assign(component);
  });
}

// Like ComponentRef, but it starts from the object's transform and casts it. An object whose
// transform is a plain Transform is therefore refused with an error.
void RectRef(const FieldValue& v, std::function<void(RectTransform*)> assign) {
  std::string path = v.String();
  v.ObjectRef([assign = std::move(assign), path](GameObject* target) {
    auto* rt = dynamic_cast<RectTransform*>(target->GetTransform());
    if (!rt) throw LayoutError("no RectTransform on \"" + path + "\"");
    assign(rt);
  });
}

// Shared by Transform and RectTransform. All three setters work on local values, relative to the
// parent.
template <class T>
void TransformFields(ComponentType<T>& t) {
  t.Field("position", [](T& x, const FieldValue& v) { x.SetLocalPosition(v.ToVec3()); })
      .Field("rotation",
             [](T& x, const FieldValue& v) {
               // A single number is a turn about z, the usual case in 2D: "90" becomes (0, 0, 90).
               // Any other count is left to ToVec3.
               auto f = v.Floats();
               x.SetLocalEulerAngles(f.size() == 1 ? Vec3{0, 0, f[0]} : v.ToVec3());
             })
      .Field("scale", [](T& x, const FieldValue& v) {
        // One number scales x and y alike and two set them separately, with z kept at 1 in both
        // cases: "2" gives (2, 2, 1) and "2 3" gives (2, 3, 1). Other counts go to ToVec3.
        auto f = v.Floats();
        x.SetLocalScale(f.size() == 1 ? Vec3{f[0], f[0], 1} : f.size() == 2 ? Vec3{f[0], f[1], 1} : v.ToVec3());
      });
}

// Needs a type with `color`, `raycastTarget` and SetEnabled. Enabling goes through the method, not
// a member write, so the component can react to the change.
template <class T>
void GraphicFields(ComponentType<T>& t) {
  t.Field("color", [](T& g, const FieldValue& v) { g.color = v.ToColor(); })
      .Field("raycastTarget", fields::Bool(&T::raycastTarget))
      .Field("enabled", [](T& g, const FieldValue& v) { g.SetEnabled(v.Bool()); });
}

// Shared by Button, Toggle, Slider and InputField. The setters are built from T's own members, so
// a new widget needs the same member names to use it.
template <class T>
void SelectableFields(ComponentType<T>& t) {
  t.Field("interactable", fields::Bool(&T::interactable))
      .Field("transition",
             [](T& s, const FieldValue& v) {
               // These strings are the spelling that layout files depend on. Renaming an
               // enumerator in C++ is harmless to them as long as the string stays the same.
               s.transition =
                   ParseEnum<Selectable::Transition>(v, {{"None", Selectable::Transition::None},
                                                         {"ColorTint", Selectable::Transition::ColorTint},
                                                         {"SpriteSwap", Selectable::Transition::SpriteSwap}});
             })
      .Field("targetGraphic",
             [](T& s, const FieldValue& v) {
               // The Ref is tested inside the callback before the write, because the widget may
               // have been destroyed between reading the field and finding its target. The same
               // pattern is used for the other reference fields below.
               Ref<T> self(&s);
               ComponentRef<Graphic>(v, "Graphic", [self](Graphic* g) {
                 if (self) self->targetGraphic = g;
               });
             })
      .Field("normalColor", [](T& s, const FieldValue& v) { s.normalColor = v.ToColor(); })
      .Field("pressedColor", [](T& s, const FieldValue& v) { s.pressedColor = v.ToColor(); })
      .Field("disabledColor", [](T& s, const FieldValue& v) { s.disabledColor = v.ToColor(); })
      .Field("pressedSprite", [](T& s, const FieldValue& v) { s.pressedSprite = SpriteField(v); })
      .Field("disabledSprite", [](T& s, const FieldValue& v) { s.disabledSprite = SpriteField(v); });
}

// Holds what the stacked groups and the grid have in common. Spacing is left out because its type
// differs: one float for a stack, a Vec2 for a grid.
template <class T>
void LayoutGroupFields(ComponentType<T>& t) {
  t.Field("padding", [](T& g, const FieldValue& v) {
     auto f = v.Floats();
     // One number is used for all four sides, so "10" pads each by 10. Four are taken as left,
     // right, top, bottom: "4 8 2 0" gives left 4, right 8, top 2 and bottom 0. Two or three
     // numbers are refused rather than guessed at.
     if (f.size() == 1) {
       g.padding = {f[0], f[0], f[0], f[0]};
     } else if (f.size() == 4) {
       g.padding = {f[0], f[1], f[2], f[3]};
     } else {
       throw LayoutError("padding is one number or four (left right top bottom)");
     }
   }).Field("childAlignment", [](T& g, const FieldValue& v) {
    using A = ChildAlignment;
    // Each name joins the vertical place to the horizontal one, in that order, so "UpperLeft"
    // matches while "LeftUpper" throws.
    g.childAlignment = ParseEnum<A>(v, {{"UpperLeft", A::UpperLeft},
                                        {"UpperCenter", A::UpperCenter},
                                        {"UpperRight", A::UpperRight},
                                        {"MiddleLeft", A::MiddleLeft},
                                        {"MiddleCenter", A::MiddleCenter},
                                        {"MiddleRight", A::MiddleRight},
                                        {"LowerLeft", A::LowerLeft},
                                        {"LowerCenter", A::LowerCenter},
                                        {"LowerRight", A::LowerRight}});
  });
}

// Adds the fields of groups that lay children out along one axis, on top of the common ones. The
// vertical and horizontal groups register identical fields through it.
template <class T>
void StackFields(ComponentType<T>& t) {
  LayoutGroupFields(t);
  t.Field("spacing", fields::Float(&T::spacing))
      .Field("childControlCrossSize", fields::Bool(&T::childControlCrossSize));
}

// Registers both transform types, then replaces how each is added. An object already has a
// transform, so a layout element has to edit that one where it can. Each entry is copied from the
// registry only after its fields were added, so the copy carries them along.
void RegisterTransforms() {
  {
    ComponentType<Transform> t("Transform");
    TransformFields(t);
  }
  // A <Transform> element edits the object's own transform.
  ComponentTypeInfo plain = *ComponentRegistry::Find("Transform");
  // Returns the object's present transform instead of creating one. On an object that has a
  // RectTransform this yields that RectTransform, seen as a Transform.
  plain.add = [](GameObject& go) -> Component* { return go.GetTransform(); };
  // Lookup must give the same component as adding does, so that an event binding to "Transform"
  // reaches the object's own transform.
  plain.find = plain.add;
  // The changes above were made to a copy and have no effect until it is registered.
  ComponentRegistry::Register(std::move(plain));

  {
    ComponentType<RectTransform> t("RectTransform");
    TransformFields(t);
    // `anchor` passes one point to SetAnchors, while `anchorMin` and `anchorMax` write the two
    // corners separately and are needed when the corners differ.
    t.Field("anchor", [](RectTransform& r, const FieldValue& v) { r.SetAnchors(v.ToVec2()); })
        .Field("anchorMin", [](RectTransform& r, const FieldValue& v) { r.anchorMin = v.ToVec2(); })
        .Field("anchorMax", [](RectTransform& r, const FieldValue& v) { r.anchorMax = v.ToVec2(); })
        .Field("pivot", [](RectTransform& r, const FieldValue& v) { r.pivot = v.ToVec2(); })
        .Field("size", [](RectTransform& r, const FieldValue& v) { r.sizeDelta = v.ToVec2(); })
        .Field("position", [](RectTransform& r, const FieldValue& v) {
          // Here the position is the anchored one, unlike the local position that TransformFields
          // sets. The count is checked before f[0] and f[1] are read.
          auto f = v.Floats();
          if (f.size() != 2 && f.size() != 3) throw LayoutError("position is two or three numbers");
          r.SetAnchoredPosition({f[0], f[1]});
          // Runs after the anchored position is set, and reads x and y back so that only z
          // changes. With "10 20 5" the anchored position becomes (10, 20) and the local z becomes
          // 5. With two numbers z is left alone.
          if (f.size() == 3) r.SetLocalPosition({r.LocalPosition().x, r.LocalPosition().y, f[2]});
        });
  }
  ComponentTypeInfo rect = *ComponentRegistry::Find("RectTransform");
  rect.add = [](GameObject& go) -> Component* {
    // Reuses a RectTransform that is already there, so a repeated element edits the same one. Only
    // an object with another kind of transform gets a new component.
    if (auto* existing = dynamic_cast<RectTransform*>(go.GetTransform())) return existing;
    return go.AddComponent<RectTransform>();
  };
  ComponentRegistry::Register(std::move(rect));
}

// Registers the components that draw or take input in the world rather than on a canvas. Most
// fields are direct member writes; `enabled` is the exception and calls SetEnabled.
void RegisterWorld() {
  ComponentType<Camera>("Camera")
      .Field("orthographicSize", fields::Float(&Camera::orthographicSize))
      .Field("clearColor", [](Camera& c, const FieldValue& v) { c.clearColor = v.ToColor(); })
      .Field("clearFlags",
             [](Camera& c, const FieldValue& v) {
               // A camera that should leave the existing picture in place uses "Nothing". Other
               // spellings throw and leave the flags as they were.
               c.clearFlags = ParseEnum<Camera::ClearFlags>(
                   v, {{"SolidColor", Camera::ClearFlags::SolidColor}, {"Nothing", Camera::ClearFlags::Nothing}});
             })
      .Field("cullingMask", fields::Int(&Camera::cullingMask))
      .Field("depth", fields::Float(&Camera::depth));
  ComponentType<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", [](SpriteRenderer& r, const FieldValue& v) { r.sprite = SpriteField(v); })
      .Field("color", [](SpriteRenderer& r, const FieldValue& v) { r.color = v.ToColor(); })
      .Field("flipX", fields::Bool(&SpriteRenderer::flipX))
      .Field("flipY", fields::Bool(&SpriteRenderer::flipY))
      .Field("sortingLayer", fields::Int(&SpriteRenderer::sortingLayer))
      .Field("sortingOrder", fields::Int(&SpriteRenderer::sortingOrder))
      .Field("enabled", [](SpriteRenderer& r, const FieldValue& v) { r.SetEnabled(v.Bool()); });
  ComponentType<LineRenderer>("LineRenderer")
      .Field("positions",
             [](LineRenderer& l, const FieldValue& v) {
               const auto f = v.Floats();
               // Three numbers make a point, so "0 0 0 1 2 0" gives (0, 0, 0) and (1, 2, 0), and
               // seven numbers throw. An empty list passes the check and leaves the line without
               // points.
               if (f.size() % 3 != 0) throw LayoutError("positions are x y z triples");
               // Cleared only after the check, so a refused value keeps the old points. Without
               // this, setting the field twice would append to the earlier line.
               l.positions.clear();
               // Reading i + 1 and i + 2 stays in range because the size is a multiple of three.
               for (size_t i = 0; i < f.size(); i += 3) l.positions.emplace_back(f[i], f[i + 1], f[i + 2]);
             })
      .Field("width", fields::Float(&LineRenderer::width))
      .Field("color", [](LineRenderer& l, const FieldValue& v) { l.color = v.ToColor(); })
      .Field("loop", fields::Bool(&LineRenderer::loop))
      .Field("useWorldSpace", fields::Bool(&LineRenderer::useWorldSpace))
      .Field("sortingLayer", fields::Int(&LineRenderer::sortingLayer))
      .Field("sortingOrder", fields::Int(&LineRenderer::sortingOrder))
      .Field("enabled", [](LineRenderer& l, const FieldValue& v) { l.SetEnabled(v.Bool()); });
  ComponentType<SortingGroup>("SortingGroup")
      .Field("sortingLayer", fields::Int(&SortingGroup::sortingLayer))
      .Field("sortingOrder", fields::Int(&SortingGroup::sortingOrder));
  ComponentType<BoxCollider2D>("BoxCollider2D")
      .Field("size", [](BoxCollider2D& c, const FieldValue& v) { c.size = v.ToVec2(); })
      .Field("offset", [](BoxCollider2D& c, const FieldValue& v) { c.offset = v.ToVec2(); })
      .Field("enabled", [](BoxCollider2D& c, const FieldValue& v) { c.SetEnabled(v.Bool()); });
}

// Registers the canvas, its grouping and masking components, and the graphics drawn on it.
void RegisterCanvas() {
  ComponentType<Canvas>("Canvas")
      .Field("referenceWidth", fields::Float(&Canvas::referenceWidth))
      .Field("referenceHeight", fields::Float(&Canvas::referenceHeight))
      .Field("matchWidthOrHeight", fields::Float(&Canvas::matchWidthOrHeight))
      .Field("sortingOrder", fields::Int(&Canvas::sortingOrder));
  ComponentType<CanvasGroup>("CanvasGroup")
      .Field("alpha", fields::Float(&CanvasGroup::alpha))
      .Field("interactable", fields::Bool(&CanvasGroup::interactable))
      .Field("blocksRaycasts", fields::Bool(&CanvasGroup::blocksRaycasts));
  ComponentType<Mask>("Mask").Field("showMaskGraphic", fields::Bool(&Mask::showMaskGraphic));
  {
    // The builder gets a name here because GraphicFields takes it by reference. Types without
    // shared fields are registered in a single chained expression instead.
    ComponentType<Image> t("Image");
    GraphicFields(t);
    t.Field("sprite", [](Image& i, const FieldValue& v) { i.sprite = SpriteField(v); })
        .Field("type",
               [](Image& i, const FieldValue& v) {
                 // `fillMethod`, `fillOrigin` and `fillAmount` are stored whatever the type is, so
                 // the order of these attributes does not matter here.
                 i.type = ParseEnum<Image::Type>(v, {{"Simple", Image::Type::Simple},
                                                     {"Sliced", Image::Type::Sliced},
                                                     {"Filled", Image::Type::Filled}});
               })
        .Field("fillMethod",
               [](Image& i, const FieldValue& v) {
                 i.fillMethod = ParseEnum<Image::FillMethod>(
                     v, {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}});
               })
        .Field("fillOrigin", fields::Int(&Image::fillOrigin))
        .Field("fillAmount", fields::Float(&Image::fillAmount))
        .Field("preserveAspect", fields::Bool(&Image::preserveAspect))
        .Method("SetNativeSize", &Image::SetNativeSize);
  }
  // Text brings its own registration, so its layout fields are changed there and not in this
  // function.
  Text::Register();
  ComponentType<LocalizedText>("LocalizedText").Field("key", fields::String(&LocalizedText::key));
}

// Registers the interactive widgets. Their event fields take binding text, and the methods listed
// with them are the calls that such bindings can name.
void RegisterWidgets() {
  {
    ComponentType<Button> t("Button");
    SelectableFields(t);
    // Bind parses the text at once, so malformed text fails here, but leaves finding the target to
    // a deferred call. The Event is passed by reference because the listeners are added to it
    // later.
    t.Field("onClick", [](Button& b, const FieldValue& v) {
       EventBinding::Bind(v, b.onClick);
     }).Method("Press", &Button::Press);
  }
  {
    ComponentType<Toggle> t("Toggle");
    SelectableFields(t);
    // The starting state is set without notifying, so loading a layout is not taken for a change
    // made by the user. SetIsOn, offered to bindings below, is the separate call for changes at
    // run time.
    t.Field("isOn", [](Toggle& x, const FieldValue& v) { x.SetIsOnWithoutNotify(v.Bool()); })
        .Field("graphic",
               [](Toggle& x, const FieldValue& v) {
                 Ref<Toggle> self(&x);
                 ComponentRef<Graphic>(v, "Graphic", [self](Graphic* g) {
                   if (self) self->graphic = g;
                 });
               })
        .Field("group",
               [](Toggle& x, const FieldValue& v) {
                 Ref<Toggle> self(&x);
                 ComponentRef<ToggleGroup>(v, "ToggleGroup", [self](ToggleGroup* g) {
                   // Membership goes through SetGroup rather than a member write, so the toggle
                   // can do whatever joining a group requires.
                   if (self) self->SetGroup(g);
                 });
               })
        .Field("onValueChanged", [](Toggle& x, const FieldValue& v) { EventBinding::Bind(v, x.onValueChanged); })
        .Method("SetIsOn", &Toggle::SetIsOn);
  }
  {
    ComponentType<Slider> t("Slider");
    SelectableFields(t);
    // The limits are written straight to their members, while `value` goes through a setter that
    // does not notify, as with the toggle's `isOn`.
    t.Field("minValue", fields::Float(&Slider::minValue))
        .Field("maxValue", fields::Float(&Slider::maxValue))
        .Field("value", [](Slider& s, const FieldValue& v) { s.SetValueWithoutNotify(v.Float()); })
        .Field("fillRect",
               [](Slider& s, const FieldValue& v) {
                 Ref<Slider> self(&s);
                 // The slider needs the rectangle itself and not a graphic, so RectRef is used and
                 // a target without a RectTransform is an error.
                 RectRef(v, [self](RectTransform* r) {
                   if (self) self->fillRect = r;
                 });
               })
        .Field("handleRect",
               [](Slider& s, const FieldValue& v) {
                 Ref<Slider> self(&s);
                 RectRef(v, [self](RectTransform* r) {
                   if (self) self->handleRect = r;
                 });
               })
        .Field("onValueChanged", [](Slider& s, const FieldValue& v) { EventBinding::Bind(v, s.onValueChanged); })
        .Method("SetValue", &Slider::SetValue);
  }
  ComponentType<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", fields::Bool(&ToggleGroup::allowSwitchOff));
  ComponentType<ScrollRect>("ScrollRect")
      .Field("content",
             [](ScrollRect& s, const FieldValue& v) {
               // Content and viewport are both found by path through RectRef, each with its own
               // Ref to the scroll view, so either may be set without the other.
               Ref<ScrollRect> self(&s);
               RectRef(v, [self](RectTransform* r) {
                 if (self) self->content = r;
               });
             })
      .Field("viewport",
             [](ScrollRect& s, const FieldValue& v) {
               Ref<ScrollRect> self(&s);
               RectRef(v, [self](RectTransform* r) {
                 if (self) self->viewport = r;
               });
             })
      .Field("horizontal", fields::Bool(&ScrollRect::horizontal))
      .Field("vertical", fields::Bool(&ScrollRect::vertical))
      .Field("inertia", fields::Bool(&ScrollRect::inertia))
      .Field("decelerationRate", fields::Float(&ScrollRect::decelerationRate));
  {
    ComponentType<InputField> t("InputField");
    SelectableFields(t);
    // The first text is set without notifying, so `onValueChanged` listeners are not called for
    // the value written in the layout.
    t.Field("text", [](InputField& f, const FieldValue& v) { f.SetTextWithoutNotify(v.String()); })
        .Field("contentType",
               [](InputField& f, const FieldValue& v) {
                 f.contentType =
                     ParseEnum<InputField::ContentType>(v, {{"Standard", InputField::ContentType::Standard},
                                                            {"IntegerNumber", InputField::ContentType::IntegerNumber}});
               })
        .Field("characterLimit", fields::Int(&InputField::characterLimit))
        .Field("textComponent",
               [](InputField& f, const FieldValue& v) {
                 Ref<InputField> self(&f);
                 // The text and the placeholder are both looked up as Graphic, so neither field is
                 // tied to the Text class.
                 ComponentRef<Graphic>(v, "Graphic", [self](Graphic* g) {
                   if (self) self->textComponent = g;
                 });
               })
        .Field("placeholder",
               [](InputField& f, const FieldValue& v) {
                 Ref<InputField> self(&f);
                 ComponentRef<Graphic>(v, "Graphic", [self](Graphic* g) {
                   if (self) self->placeholder = g;
                 });
               })
        .Field("onValueChanged", [](InputField& f, const FieldValue& v) { EventBinding::Bind(v, f.onValueChanged); })
        .Field("onEndEdit", [](InputField& f, const FieldValue& v) { EventBinding::Bind(v, f.onEndEdit); });
  }
}

// Registers the components that arrange or size UI rectangles.
void RegisterLayoutGroups() {
  {
    ComponentType<VerticalLayoutGroup> t("VerticalLayoutGroup");
    StackFields(t);
  }
  {
    ComponentType<HorizontalLayoutGroup> t("HorizontalLayoutGroup");
    StackFields(t);
  }
  {
    ComponentType<GridLayoutGroup> t("GridLayoutGroup");
    // The grid takes the common fields directly and skips StackFields, since its `spacing` has a
    // horizontal and a vertical part.
    LayoutGroupFields(t);
    t.Field("cellSize", [](GridLayoutGroup& g, const FieldValue& v) { g.cellSize = v.ToVec2(); })
        .Field("spacing", [](GridLayoutGroup& g, const FieldValue& v) { g.spacing = v.ToVec2(); })
        .Field("constraint",
               [](GridLayoutGroup& g, const FieldValue& v) {
                 using C = GridLayoutGroup::Constraint;
                 g.constraint = ParseEnum<C>(v, {{"Flexible", C::Flexible},
                                                 {"FixedColumnCount", C::FixedColumnCount},
                                                 {"FixedRowCount", C::FixedRowCount}});
               })
        .Field("constraintCount", fields::Int(&GridLayoutGroup::constraintCount));
  }
  // Shared by the two fits so that both accept the same names. It captures nothing and is copied
  // into each setter, so the setters stay valid after this function returns.
  auto fit = [](const FieldValue& v) {
    return ParseEnum<ContentSizeFitter::Fit>(v, {{"Unconstrained", ContentSizeFitter::Fit::Unconstrained},
                                                 {"PreferredSize", ContentSizeFitter::Fit::PreferredSize}});
  };
  ComponentType<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", [fit](ContentSizeFitter& f, const FieldValue& v) { f.horizontalFit = fit(v); })
      .Field("verticalFit", [fit](ContentSizeFitter& f, const FieldValue& v) { f.verticalFit = fit(v); });
}

}  // namespace

// No group reads entries made by another, so their order is free; only RegisterTransforms looks
// anything up, and those are entries it has just made.
void RegisterEngineComponents() {
  RegisterTransforms();
  RegisterWorld();
  RegisterCanvas();
  RegisterWidgets();
  RegisterLayoutGroups();
  DemoTapCounter::Register();
}

}  // namespace meow
