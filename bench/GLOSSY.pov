// The GLOSSY sample for POV-Ray: a glossy blue ball of radius 1 five ahead of the eye, a
// horizontal field of 40 degrees, one light above, right of and in front of it, an ambience of
// 0.2 and a tight highlight.
#version 3.7;
global_settings { assumed_gamma 1.0 ambient_light rgb 1 }
background { rgb 0 }
camera {
  perspective
  location <0, 0, 0>
  direction <0, 0, 1>
  right <1.6, 0, 0>
  up <0, 1.25, 0>
  angle 40
  look_at <0, 0, 1>
}
light_source { <100, 100, -100> rgb 1 shadowless }
sphere {
  <0, 0, 5>, 1
  pigment { rgb <0, 0.2, 0.5> }
  finish { ambient 0.2 diffuse 0.8 specular 0.8 roughness 0.01 }
}
