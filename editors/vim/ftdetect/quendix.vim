" QUENDIX 3D documents in their text form: NAME.WBJ.txt, NAME.WNM.txt, NAME.WVF.txt.
autocmd BufNewFile,BufRead *.[Ww][Bb][Jj].txt,*.[Ww][Nn][Mm].txt,*.[Ww][Vv][Ff].txt set filetype=quendix
