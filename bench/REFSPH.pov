// The scene of bench/REFSPH.WBJ.txt for POV-Ray: the eye at the origin looking along +z with a
// horizontal field of 0.6 radians, the picture's height at 0.8 of its width's scale (as the
// default aspect of the object renderer), a glossy blue sphere of radius 1 at distance 12.4138,
// two point lights and an ambience of 0.2, one ray a pixel.
#version 3.7;
global_settings { assumed_gamma 1.0 ambient_light rgb 1 }
background { rgb 0 }
camera {
  perspective
  location <0, 0, 0>
  direction <0, 0, 1>
  right <1.6, 0, 0>
  up <0, 1.25, 0>
  angle 34.3775
  look_at <0, 0, 1>
}
light_source { <100, 100, -100> rgb 1 }
light_source { <-60, 40, -80> rgb 1 }
sphere {
  <0, 0, 12.4138>, 1
  pigment { rgb <0.05, 0.25, 0.9> }
  finish { ambient 0.2 diffuse 0.8 specular 0.6 roughness 0.02 }
}
