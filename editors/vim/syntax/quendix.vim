" Vim syntax for QUENDIX 3D documents in their text form (quendix-batch unpack): the header, the
" fields, the sections, the script lines after "| " with their statements, functions, numbers
" (with the degree sign and pi), strings and comments, the colour chart and the picture.
" :make with makeprg=quendix-batch\ check\ % reads the check's FILE:LINE:COLUMN lines.
if exists("b:current_syntax")
  finish
endif
syntax case ignore

syntax match quendixHeader "^QUENDIX \(object\|animation\|frame\) document\s*$"
syntax match quendixComment "^#.*$"
syntax match quendixField "^\(description\|video file\|starting time\|time increment\|number of frames\):" nextgroup=quendixValue
syntax match quendixValue ".*$" contained
syntax match quendixSection "^\(object part\|object\|action details\|camera details\|light details\|frame details\|color chart\|picture\):" nextgroup=quendixPartName
syntax match quendixPartName ".*$" contained
syntax match quendixChartNumber "^\s\+.*$" contains=quendixNumber

syntax region quendixLine matchgroup=quendixLineMark start="^|" end="$" oneline contains=quendixStatement,quendixKeyword,quendixFunction,quendixNumber,quendixString,quendixLineComment,quendixOperand
syntax match quendixStatement "\%(^|\s*\)\@<=\<\(IF\|ELSE\|WHILE\|FOR\|END\|CALL\|LABEL\|FLOAT\|CHAR\|READ\|WRITE\|DIAGNOSE\|PRINT\|SHIFT\|ROTATE\|POLAR\|ALIGN\|POSITION\|DISPLACE\|DIRECTION\|POST\|WIRE\|NORMAL\|FAST\|GAPFILL\|RADIAL\|QUALITY\|COLOR\|LUSTER\|RANDOMIZE\|MODE\|COMPILE\|DRAW\|POLYGON\|PLOT\|DISTANCE\|PIXEL\|COMPASS\|CONVERT\|ZBUFFER\|DISK\|CYLINDER\|SPHERE\|TEXT\|MARK\|FOCUS\|ASPECT\|SCREEN\|LIGHT\|INTENSITY\|AMBIENCE\|SPECULAR\|LOAD\|OVERLAY\|SAVE\|DELETE\|LOADCHART\|SAVECHART\|MOUSE\|CHANGE\|FILTER\|COLORCHART\|CHART\|MOVE\|SET\)\>" contained
syntax keyword quendixKeyword contained AND OR LET TO STEP AT SIZE CAMERA FRAME DELTA
syntax keyword quendixFunction contained SIN COS TAN ASIN ACOS ATAN HSIN HCOS HTAN SQRT LOGE LOG ABS INT GROUP SHADE FRAC MOD
syntax keyword quendixOperand contained TIME COUNT RND INC
syntax match quendixNumber "\(\d\+\.\=\d*\|\.\d\+\)\([eE][-+]\=\d\+\)\=\s*[°π]\=" contained
syntax match quendixNumber "π" contained
syntax region quendixString start=+"+ end=+"\|$+ oneline contained
syntax match quendixLineComment "//.*$" contained

highlight default link quendixHeader PreProc
highlight default link quendixComment Comment
highlight default link quendixField Identifier
highlight default link quendixValue String
highlight default link quendixSection Title
highlight default link quendixPartName Function
highlight default link quendixChartNumber Number
highlight default link quendixLineMark Delimiter
highlight default link quendixStatement Statement
highlight default link quendixKeyword Keyword
highlight default link quendixFunction Function
highlight default link quendixOperand Constant
highlight default link quendixNumber Number
highlight default link quendixString String
highlight default link quendixLineComment Comment

let b:current_syntax = "quendix"
