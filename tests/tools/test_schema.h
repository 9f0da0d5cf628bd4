// A schema of a few components shaped like the toolkit's, so that the tests of templates do not depend on what the
// game registers.
#pragma once

#include <string_view>

namespace corvane::content {

// Schema::Parse reads this JSON, and the template tests check component names, fields, methods and
// binds against it. bases lists the whole chain of ancestors, which lets a Label stand where
// target asks for a Widget. component, extension and enumerators are filled just for the kinds
// that use them and are otherwise empty. The tests lean on details here: _lblName is the one
// required field, so a template with the Panel_Example script must bind it or fail; _slots is a
// list, so several objects may bind to it; and the order of the enumerators shows up in the
// expected fault text.
inline constexpr std::string_view kSchema = R"({"components":[
{"name":"Widget","bases":["Renderer","Component"],"abstract":true,"fields":[
  {"name":"size","kind":"Vec2","list":false,"required":false,"component":"","extension":"","enumerators":[]}],"methods":[]},
{"name":"Image","bases":["Widget","Renderer","Component"],"abstract":false,"fields":[
  {"name":"size","kind":"Vec2","list":false,"required":false,"component":"","extension":"","enumerators":[]},
  {"name":"sprite","kind":"Asset","list":false,"required":false,"component":"","extension":".sprite","enumerators":[]},
  {"name":"type","kind":"Enum","list":false,"required":false,"component":"","extension":"","enumerators":["Simple","Sliced"]}],"methods":[]},
{"name":"Label","bases":["Widget","Renderer","Component"],"abstract":false,"fields":[
  {"name":"text","kind":"Text","list":false,"required":false,"component":"","extension":"","enumerators":[]},
  {"name":"fontSize","kind":"Float","list":false,"required":false,"component":"","extension":"","enumerators":[]}],"methods":[]},
{"name":"Button","bases":["Component"],"abstract":false,"fields":[
  {"name":"click","kind":"Action","list":false,"required":false,"component":"","extension":"","enumerators":[]},
  {"name":"target","kind":"Component","list":false,"required":false,"component":"Widget","extension":"","enumerators":[]}],"methods":["SetText"]},
{"name":"Panel","bases":["Component"],"abstract":false,"fields":[],"methods":[]},
{"name":"FxAnimator","bases":["Component"],"abstract":false,"fields":[],"methods":["EventHit","EventEnd"]},
{"name":"Panel_Example","bases":["Component"],"abstract":false,"fields":[
  {"name":"_lblName","kind":"Component","list":false,"required":true,"component":"Label","extension":"","enumerators":[]},
  {"name":"_slots","kind":"Object","list":true,"required":false,"component":"","extension":"","enumerators":[]}],
  "methods":["OnBtnConfirm","OnBtnSlot"]}
]})";

}  // namespace corvane::content
