/*
 * Builds scenes and template instances from JSON in two passes. createTree() walks the
 * description, creates objects and components, registers ids and queues Pending entries; only when
 * the whole tree stands does setFields() load the field values, so a reference may name an object
 * that comes later in the file. guarded() wraps both passes and discards the objects made so far
 * if one of them throws. The passes share nested_, expanding_ and depth_, which hold the state of
 * one build at a time.
 */
#include "core/data/scene_loader.h"

#include <algorithm>
#include <set>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/engine/engine.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                                        "active",     "position", "rotation", "scale",
                                                        "components", "children", "template", "overrides",
                                                        "keep"};

// A desc that is not an object ends at the fallback, since contains() is false for it;
// createTree() relies on this, as it asks for the label before it checks the kind.
std::string labelOf(const Json& desc, const std::string& fallback) {
    if (desc.contains("id") && desc["id"].is_string()) return desc["id"].get<std::string>();
    if (desc.contains("name") && desc["name"].is_string()) return desc["name"].get<std::string>();
    return fallback;
}

}  // namespace

std::vector<GameObject*> SceneLoader::buildScene(const Json& scene, const std::string& file, int sceneId) {
    LoadContext ctx{engine_.assets(), file, "", "", {}};
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        ctx.fail("expected {\"objects\": [...]}");
    std::vector<Pending> pending;
    std::vector<GameObject*> made, roots;
    guarded(ctx, made, [&] {
        for (size_t i = 0; i < scene["objects"].size(); ++i)
            roots.push_back(&createTree(scene["objects"][i], ctx, sceneId, nullptr, pending, made));
        for (auto& p : pending) setFields(p);
    });
    return roots;
}

GameObject& SceneLoader::buildTemplate(const ObjectTemplate& t, int sceneId, GameObject* parent) {
    LoadContext ctx{engine_.assets(), t.file, "", "", {}};
    std::vector<Pending> pending;
    std::vector<GameObject*> made;
    GameObject* root = nullptr;
    guarded(ctx, made, [&] {
        // Pushed inside the lambda because guarded() clears expanding_ before running it. With the
        // name in place, a template that contains itself is caught at the first nested use.
        expanding_.push_back(t.name);
        root = &createTree(t.root, ctx, sceneId, parent, pending, made);
        for (auto& p : pending) setFields(p);
    });
    return *root;
}

void SceneLoader::guarded(LoadContext& ctx, std::vector<GameObject*>& made, const std::function<void()>& build) {
    nested_.clear();
    expanding_.clear();
    depth_ = 0;
    auto reset = [&] {
        nested_.clear();
        expanding_.clear();
        depth_ = 0;
    };
    try {
        build();
    } catch (const LoadError&) {
        // The message already names the file, object and field, so the error passes on unchanged
        // once the half-built objects are discarded.
        discard(made);
        reset();
        throw;
    } catch (const std::exception& e) {
        // Anything else thrown while building is still this file's fault, never a crash.
        discard(made);
        reset();
        ctx.fail(e.what());
    }
    reset();
}

GameObject& SceneLoader::createTree(const Json& desc, LoadContext& ctx, int sceneId, GameObject* parent,
                                    std::vector<Pending>& pending, std::vector<GameObject*>& made) {
    // An object with no id, name or template is called by its place in creation order: "#0" for
    // the first.
    std::string fallback = "#" + std::to_string(made.size());
    if (desc.is_object() && desc.contains("template") && desc["template"].is_string())
        fallback = desc["template"].get<std::string>();
    std::string label = labelOf(desc, fallback);
    ctx.object = label;
    ctx.field.clear();
    // made covers the whole build, templates included, and is tested before the next object is
    // created, so exactly the limit is allowed.
    if (made.size() >= kMaxObjectsPerLoad)
        ctx.fail("makes more than " + std::to_string(kMaxObjectsPerLoad) +
                 " objects (templates inside templates multiply); the limit is per scene or template");
    // The destructor lowers the depth on every way out, exceptions included. A template instance
    // takes two levels, one for itself and one for the template's root, which a second
    // createTree() call builds.
    struct Level {
        int& depth;
        ~Level() { --depth; }
    } level{++depth_};
    if (depth_ > kMaxObjectDepth)
        ctx.fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                 " levels (children and template instances together)");
    if (!desc.is_object()) ctx.fail("an object must be a JSON object");
    for (auto& [key, value] : desc.items())
        if (!kObjectKeys.count(key)) {
            ctx.field = key;
            ctx.fail("unknown object key");
        }
    // Returns nullptr for an absent key, which makes the keys read through it optional, and fails
    // on a value of the wrong kind. ctx.field is set first, so that this error and one the caller
    // raises next name the key.
    auto want = [&](const char* key, auto check, const char* what) -> const Json* {
        if (!desc.contains(key)) return nullptr;
        ctx.field = key;
        const Json& v = desc[key];
        if (!check(v)) ctx.fail(std::string("expected ") + what + ", got " + jsonExcerpt(v));
        return &v;
    };
    auto isString = [](const Json& v) { return v.is_string(); };
    auto isVec = [](const Json& v) { return v.is_array() && v.size() == 2 && isFloatNumber(v[0]) && isFloatNumber(v[1]); };

    GameObject* object = nullptr;
    if (const Json* t = want("template", isString, "a template name")) {
        if (desc.contains("components")) {
            ctx.field = "components";
            ctx.fail("a template instance takes 'overrides' for its components, not 'components'");
        }
        std::string templateName = t->get<std::string>();
        // expanding_ holds the templates now being expanded, outermost first. If A contains B and
        // B contains A, the second A is found here; two instances of A side by side are accepted,
        // as the name is popped after each.
        if (std::find(expanding_.begin(), expanding_.end(), templateName) != expanding_.end())
            ctx.fail("template '" + templateName + "' contains itself");
        std::string error;
        auto tmpl = engine_.assets().get<ObjectTemplate>(templateName, error);
        if (!tmpl) ctx.fail(error);
        // The instance gets its own id space; its root answers to the outer id.
        auto inner = std::make_unique<LoadContext>(LoadContext{engine_.assets(), tmpl->file, "", "", {}});
        expanding_.push_back(templateName);
        object = &createTree(tmpl->root, *inner, sceneId, parent, pending, made);
        expanding_.pop_back();
        // Pending entries made inside point to this context, so it must live until the second pass
        // is done; nested_ takes it over for that. The unique_ptr keeps its address fixed.
        nested_.push_back(std::move(inner));
        ctx.object = label;
        if (const Json* o = want("overrides", [](const Json& v) { return v.is_object(); }, "an object of class → fields")) {
            for (auto& [cls, fields] : o->items()) {
                // The first component of the named class is taken. An unknown class leaves info
                // null, so target stays null and the same error follows.
                const ClassInfo* info = engine_.types().find(cls);
                Component* target = nullptr;
                for (auto& c : object->components())
                    if (info && !target && c->classInfo() == info) target = c.get();
                ctx.field = "overrides." + cls;
                if (!target) ctx.fail("the template has no component '" + cls + "'");
                // Queued after the template's own entries, so these values are set later and win;
                // with nested templates the outermost override comes last. References in them
                // resolve in the outer context.
                pending.push_back({object, &fields, label, &ctx, target});
            }
        }
        // Extra children of this one instance; their ids belong to the outer file.
        if (const Json* kids = want("children", [](const Json& v) { return v.is_array(); }, "a list"))
            for (const auto& child : *kids) {
                createTree(child, ctx, sceneId, object, pending, made);
                // The child shared this context and left its own label in it.
                ctx.object = label;
            }
    } else {
        if (desc.contains("overrides")) {
            ctx.field = "overrides";
            ctx.fail("'overrides' only applies to a template instance");
        }
        std::string name = label;
        if (const Json* n = want("name", isString, "a string")) name = n->get<std::string>();
        object = &engine_.graph().create(name, parent, sceneId);
        made.push_back(object);
        if (const Json* comps = want("components", [](const Json& v) { return v.is_array(); }, "a list")) {
            for (size_t i = 0; i < comps->size(); ++i) {
                const Json& c = (*comps)[i];
                ctx.field = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ctx.fail("a component needs a string 'type'");
                for (auto& [key, value] : c.items())
                    if (key != "type" && key != "fields" && key != "enabled") ctx.fail("unknown component key '" + key + "'");
                auto component = engine_.types().create(c["type"].get<std::string>());
                if (!component) ctx.fail("unknown class '" + c["type"].get<std::string>() + "'");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) ctx.fail("'enabled' must be a bool");
                    component->setEnabled(c["enabled"].get<bool>());
                }
                object->addComponent(std::move(component));
            }
        }
        // Only a pointer to desc is kept, so the JSON must outlive the second pass.
        pending.push_back({object, &desc, label, &ctx});
        if (const Json* kids = want("children", [](const Json& v) { return v.is_array(); }, "a list"))
            for (const auto& child : *kids) {
                createTree(child, ctx, sceneId, object, pending, made);
                ctx.object = label;
            }
    }
    // For an instance, ctx is the outer context, while the template root's own id went into the
    // inner one. The same template can thus be placed twice without its ids clashing.
    if (desc.contains("id")) {
        ctx.field = "id";
        if (!desc["id"].is_string()) ctx.fail("expected a string");
        if (!ctx.ids.emplace(desc["id"].get<std::string>(), object).second) ctx.fail("id used twice");
    }
    // For a template instance, this key and those below are applied on top of what the template
    // set; an absent key leaves the template's value.
    if (const Json* n = want("name", isString, "a string")) object->name = n->get<std::string>();
    if (const Json* v = want("tag", isString, "a string")) object->tag = v->get<std::string>();
    // The number must be stored as unsigned, so 31 is accepted while 32, -1 and 3.0 are not.
    if (const Json* v = want("layer", [](const Json& x) { return x.is_number_unsigned() && x.get<std::uint64_t>() < 32; }, "a layer 0..31"))
        object->layer = v->get<int>();
    if (const Json* v = want("position", isVec, "[x, y] within ±3.4e38"))
        object->transform().setLocalPosition({jsonFloat((*v)[0]), jsonFloat((*v)[1])});
    // A single number turns about z: 90 becomes (0, 90). A pair is passed on as y and z.
    if (const Json* v = want("rotation", [&](const Json& x) { return isFloatNumber(x) || isVec(x); }, "degrees about z, or [y, z]")) {
        if (v->is_number()) object->transform().setLocalRotation(0.0f, jsonFloat(*v));
        else object->transform().setLocalRotation(jsonFloat((*v)[0]), jsonFloat((*v)[1]));
    }
    if (const Json* v = want("scale", isVec, "[x, y] within ±3.4e38"))
        object->transform().setLocalScale({jsonFloat((*v)[0]), jsonFloat((*v)[1])});
    if (const Json* v = want("active", [](const Json& x) { return x.is_boolean(); }, "a bool"))
        object->setActive(v->get<bool>());
    if (const Json* v = want("keep", [](const Json& x) { return x.is_boolean(); }, "a bool"))
        if (v->get<bool>()) engine_.graph().keepAcrossScenes(*object);
    return *object;
}

void SceneLoader::setFields(const Pending& p) {
    LoadContext& ctx = *p.ctx;
    ctx.object = p.label;
    const Json& desc = *p.desc;
    auto apply = [&](Component& target, const Json& fields, const std::string& prefix) {
        const ClassInfo* info = target.classInfo();
        for (auto& [name, value] : fields.items()) {
            ctx.field = prefix + name;
            const FieldInfo* f = info ? info->field(name) : nullptr;
            if (!f) ctx.fail("class '" + target.className() + "' has no such field");
            try {
                f->load(target, value, ctx);
            } catch (const LoadError&) {
                throw;
            } catch (const std::exception& e) {
                // A setter that refuses the value (a range check, say) is a content error too.
                ctx.fail(e.what());
            }
        }
    };
    // For an override, desc is the map of fields itself; otherwise it is the whole object
    // description.
    if (p.override) {
        std::string prefix = "overrides." + p.override->className() + ".";
        ctx.field = "overrides." + p.override->className();
        if (!desc.is_object()) ctx.fail("expected an object of field → value, got " + jsonExcerpt(desc));
        apply(*p.override, desc, prefix);
        return;
    }
    if (!desc.contains("components")) return;
    const Json& comps = desc["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
        const Json& c = comps[i];
        if (!c.contains("fields")) continue;
        ctx.field = "components[" + std::to_string(i) + "].fields";
        if (!c["fields"].is_object()) ctx.fail("expected an object of field → value");
        // The index pairs components()[i] with comps[i] because createTree() added them in list
        // order; inserting or reordering components between the passes would send fields to the
        // wrong one.
        apply(*p.object->components()[i], c["fields"], "");
    }
}

void SceneLoader::discard(std::vector<GameObject*>& made) {
    // The tops of what was made: roots, or objects hung under an outside parent.
    std::set<GameObject*> mine(made.begin(), made.end());
    std::vector<Ref<GameObject>> tops;
    // An object whose parent was also made here is skipped, as only the tops are handed to the
    // graph. A root has a null parent, which is not in the set, so it counts as a top.
    for (auto* o : made)
        if (!mine.count(o->parent())) tops.emplace_back(o);
    for (auto& top : tops)
        if (top) engine_.graph().discard(*top);
    made.clear();
}

}  // namespace bm
