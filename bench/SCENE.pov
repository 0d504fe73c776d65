// The SCENE sample for POV-Ray: the objects of COLUMNS.inc standing still, the main light above
// on the left.
#version 3.7;
#declare Turn = 0;
#declare BallLift = 0;
#include "COLUMNS.inc"
light_source { <-100, 200, -150> rgb 1 shadowless }
