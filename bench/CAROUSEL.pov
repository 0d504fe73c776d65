// The CAROUSEL animation for POV-Ray, its clock the animation's TIME (+KI0 +KF3.96 over 100
// frames): the floor and columns turn a quarter circle a second, the ball bounces four times a
// turn, the main light swings round with the columns.
#version 3.7;
#declare Turn = clock * 90;
#declare BallLift = 1.4 * abs(sin(radians(clock * 180)));
#include "COLUMNS.inc"
light_source { <200 * sin(radians(clock * 90)), 200, -200 * cos(radians(clock * 90))> rgb 1 shadowless }
